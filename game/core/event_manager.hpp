#pragma once
// The process-wide event hub through which gameplay components tell each other what
// happened. It exists before any scene and outlives them all, so a component subscribes with
// SubscribeScoped when it starts and keeps the handle, which unsubscribes when the component is
// destroyed. Each broadcast is also written to the trace, when one is open.

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/math/types.hpp"
#include "game/core/camera_mode.hpp"
#include "game/core/team.hpp"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

// Gives the hub a home among the components; it has no fields and no behaviour.
class EventManager : public engine::Component {
public:
    class GlobalEvents {
    public:
        GlobalEvents() = delete;

        using ChangeCameraModeEvent = engine::Event<CameraMode, engine::Transform*, bool>;
        using CourseClearEvent = engine::Event<>;
        using AimingStartEvent = engine::Event<>;
        using AimingEndEvent = engine::Event<>;
        using LaunchEvent = engine::Event<engine::Vec3, float>;
        using ReadyToLaunchEvent = engine::Event<>;
        using StartedMovingEvent = engine::Event<>;
        using ScreenShakeEvent = engine::Event<float, float>;
        using TurnStartEvent = engine::Event<int, Team>;
        using PhotonCollectedEvent = engine::Event<int>;
        using StarCountChangedEvent = engine::Event<int>;
        using ModalDialogOpenedEvent = engine::Event<ModalDialogType>;
        using UndoLastMoveEvent = engine::Event<>;

        static inline ChangeCameraModeEvent OnChangeCameraMode;
        static inline CourseClearEvent OnCourseClear;
        static inline AimingStartEvent OnAimStart;
        static inline AimingEndEvent OnAimEnd;
        static inline LaunchEvent OnLaunch;
        static inline ReadyToLaunchEvent OnReadyToLaunch;
        static inline StartedMovingEvent OnStartedMoving;
        static inline ScreenShakeEvent OnScreenShake;
        static inline TurnStartEvent OnTurnStart;
        static inline PhotonCollectedEvent OnPhotonCollected;
        static inline StarCountChangedEvent OnStarCountChanged;
        static inline ModalDialogOpenedEvent OnModalDialogOpened;
        static inline UndoLastMoveEvent OnUndoLastMove;

        static void BroadcastCameraModeChangeEvent(CameraMode mode, engine::Transform* target,
                                                   bool lockCamera);
        static void BroadcastCourceClearEvent();
        static void BroadcastAimStartEvent();
        static void BroadcastAimEndEvent();
        // Hands the direction to the subscribers as a 3D vector with z = 0.
        static void BroadcastLaunchEvent(engine::Vec2 direction, float force);
        static void BroadcastReadyToLaunchEvent();
        static void BroadcastStartedMovingEvent();
        static void BroadcastScreenShakeEvent(float strength, float duration);
        static void BroadcastTurnStartEvent(int turn, Team team);
        static void BroadcastPhotonCollectedEvent(int count);
        static void BroadcastStarCountChangedEvent(int count);
        static void BroadCastModalDialogOpenedEvent(ModalDialogType dialog);
        static void BroadCastUndoLastMoveEvent();

        // Broadcasts are written to this world's trace (null: none).
        static void TraceTo(engine::World* world);
    };
};

using GlobalEvents = EventManager::GlobalEvents;

}  // namespace game
