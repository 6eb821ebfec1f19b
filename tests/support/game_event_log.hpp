/*
 * Each handler is subscribed to one static event by a member initializer, so recording starts as
 * soon as the log is constructed. An event then runs its handler, which raises a counter or
 * appends to a public list, in order of arrival. Tests read those members directly. Turn starts
 * and course clears are stamped from the world's clock, so the world must outlive the log.
 */
#pragma once
// Records the game's hub events with the game time at which each arrived. Its subscriptions
// end with it, so no test leaves a subscriber in the static hub.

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
        // The pointer as the event passed it; the log does not own the transform or keep it alive.
        engine::Transform* target;
        bool lock;
    };

    explicit GameEventLog(const engine::World& world) : world_(world) {}
    // The subscriptions are bound to this object's address, so a copy could not take them over.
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
    // Only the force is kept; the vector is dropped.
    void Launch(engine::Vec3, float force) { launchForces.push_back(force); }
    void TurnStart(int turn, game::Team team) { turns.push_back({turn, team, world_.time().time()}); }
    void CourseClear() { courseClearTimes.push_back(world_.time().time()); }
    void ChangeCameraMode(game::CameraMode mode, engine::Transform* target, bool lock) {
        cameraRequests.push_back({mode, target, lock});
    }

    const engine::World& world_;
    using Events = game::GlobalEvents;
    // Declared after the lists and the world reference, so the subscriptions are destroyed before
    // anything their handlers use.
    engine::Subscription onAimStart = Events::OnAimStart.SubscribeScoped(this, &GameEventLog::AimStart);
    engine::Subscription onAimEnd = Events::OnAimEnd.SubscribeScoped(this, &GameEventLog::AimEnd);
    engine::Subscription onLaunch = Events::OnLaunch.SubscribeScoped(this, &GameEventLog::Launch);
    engine::Subscription onTurnStart = Events::OnTurnStart.SubscribeScoped(this, &GameEventLog::TurnStart);
    engine::Subscription onCourseClear =
        Events::OnCourseClear.SubscribeScoped(this, &GameEventLog::CourseClear);
    engine::Subscription onChangeCameraMode =
        Events::OnChangeCameraMode.SubscribeScoped(this, &GameEventLog::ChangeCameraMode);
};

}  // namespace testing_support
