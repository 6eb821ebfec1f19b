#pragma once
// Records the game's hub events with the game time at which each arrived. It subscribes when
// made and unsubscribes when destroyed, so no test leaves a subscriber in the static hub.

#include <vector>

#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"

namespace testing_support {

class GameEventLog {
public:
    struct Turn {
        int turn;
        game::Team team;
        double time;
    };
    struct CameraRequest {
        game::CameraMode mode;
        engine::Transform* target;
        bool lock;
    };

    explicit GameEventLog(const engine::World& world) : world_(world) {
        using game::GlobalEvents;
        GlobalEvents::OnAimStart.Subscribe(this, &GameEventLog::AimStart);
        GlobalEvents::OnAimEnd.Subscribe(this, &GameEventLog::AimEnd);
        GlobalEvents::OnLaunch.Subscribe(this, &GameEventLog::Launch);
        GlobalEvents::OnTurnStart.Subscribe(this, &GameEventLog::TurnStart);
        GlobalEvents::OnCourseClear.Subscribe(this, &GameEventLog::CourseClear);
        GlobalEvents::OnChangeCameraMode.Subscribe(this, &GameEventLog::ChangeCameraMode);
    }
    ~GameEventLog() {
        using game::GlobalEvents;
        GlobalEvents::OnAimStart.Unsubscribe(this, &GameEventLog::AimStart);
        GlobalEvents::OnAimEnd.Unsubscribe(this, &GameEventLog::AimEnd);
        GlobalEvents::OnLaunch.Unsubscribe(this, &GameEventLog::Launch);
        GlobalEvents::OnTurnStart.Unsubscribe(this, &GameEventLog::TurnStart);
        GlobalEvents::OnCourseClear.Unsubscribe(this, &GameEventLog::CourseClear);
        GlobalEvents::OnChangeCameraMode.Unsubscribe(this, &GameEventLog::ChangeCameraMode);
    }
    GameEventLog(const GameEventLog&) = delete;
    GameEventLog& operator=(const GameEventLog&) = delete;

    int aimStarts = 0;
    int aimEnds = 0;
    std::vector<float> launchForces;
    std::vector<Turn> turns;
    std::vector<double> courseClearTimes;
    std::vector<CameraRequest> cameraRequests;

private:
    void AimStart() { ++aimStarts; }
    void AimEnd() { ++aimEnds; }
    void Launch(engine::Vec3, float force) { launchForces.push_back(force); }
    void TurnStart(int turn, game::Team team) { turns.push_back({turn, team, world_.time().time()}); }
    void CourseClear() { courseClearTimes.push_back(world_.time().time()); }
    void ChangeCameraMode(game::CameraMode mode, engine::Transform* target, bool lock) {
        cameraRequests.push_back({mode, target, lock});
    }

    const engine::World& world_;
};

}  // namespace testing_support
