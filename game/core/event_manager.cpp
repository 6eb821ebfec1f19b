/*
 * Implements the hub's broadcasts, each of which passes its event, a name and argument labels to
 * Raise. Raise turns the arguments into JSON through the Traced overloads, writes the trace line
 * if a trace is open, and then calls the subscribers. The world used for tracing is process-wide
 * state set by TraceTo.
 */
#include "game/core/event_manager.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/core/world.hpp"
#include "engine/log/trace.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

ENGINE_COMPONENT(EventManager);

namespace {
// Not owned: TraceTo has to be given null or another world before this one is destroyed, because
// Raise dereferences it.
engine::World* traceWorld = nullptr;

nlohmann::json Traced(int value) {
    return value;
}
nlohmann::json Traced(float value) {
    return value;
}
nlohmann::json Traced(bool value) {
    return value;
}
nlohmann::json Traced(engine::Vec3 value) {
    return {value.x, value.y, value.z};
}
// A target is traced by its object's name, and no target as JSON null.
nlohmann::json Traced(const engine::Transform* target) {
    return target ? nlohmann::json(target->gameObject().name()) : nlohmann::json(nullptr);
}
// Enums are traced by name, so trace lines do not depend on their numeric values.
template <class E>
requires std::is_enum_v<E> nlohmann::json Traced(E value) {
    return engine::EnumName(value);
}

// Every broadcast: one trace line naming the event and each argument, then the subscribers.
template <class... Args>
void Raise(engine::Event<Args...>& event, const char* name,
           [[maybe_unused]] std::array<const char*, sizeof...(Args)> argNames, Args... args) {
    // Writing before broadcasting keeps the trace in causal order: an event raised by a subscriber
    // appears after the one that caused it.
    if (traceWorld && traceWorld->trace()) {
        nlohmann::json traced = nlohmann::json::object();
        // The comma fold runs left to right, so i pairs each label with its argument; labels must
        // be listed in argument order.
        [[maybe_unused]] size_t i = 0;
        ((traced[argNames[i++]] = Traced(args)), ...);
        traceWorld->trace()->Write({{"event", name}, {"args", std::move(traced)}});
    }
    event.Broadcast(args...);
}
}  // namespace

void GlobalEvents::TraceTo(engine::World* world) {
    traceWorld = world;
}

void GlobalEvents::BroadcastCameraModeChangeEvent(CameraMode mode, engine::Transform* target,
                                                  bool lockCamera) {
    Raise(OnChangeCameraMode, "OnChangeCameraMode", {"mode", "target", "lockCamera"}, mode, target,
          lockCamera);
}
void GlobalEvents::BroadcastCourceClearEvent() {
    Raise(OnCourseClear, "OnCourseClear", {});
}
void GlobalEvents::BroadcastAimStartEvent() {
    Raise(OnAimStart, "OnAimStart", {});
}
void GlobalEvents::BroadcastAimEndEvent() {
    Raise(OnAimEnd, "OnAimEnd", {});
}
void GlobalEvents::BroadcastLaunchEvent(engine::Vec2 direction, float force) {
    // Raise deduces its argument types from both the event and the values, so the 2D direction
    // must become the event's Vec3 here. Direction (1, 0) is traced as [1, 0, 0].
    Raise(OnLaunch, "OnLaunch", {"direction", "force"}, engine::Vec3(direction, 0.0f), force);
}
void GlobalEvents::BroadcastReadyToLaunchEvent() {
    Raise(OnReadyToLaunch, "OnReadyToLaunch", {});
}
void GlobalEvents::BroadcastStartedMovingEvent() {
    Raise(OnStartedMoving, "OnStartedMoving", {});
}
void GlobalEvents::BroadcastScreenShakeEvent(float strength, float duration) {
    Raise(OnScreenShake, "OnScreenShake", {"strength", "duration"}, strength, duration);
}
void GlobalEvents::BroadcastTurnStartEvent(int turn, Team team) {
    Raise(OnTurnStart, "OnTurnStart", {"turn", "team"}, turn, team);
}
void GlobalEvents::BroadcastPhotonCollectedEvent(int count) {
    Raise(OnPhotonCollected, "OnPhotonCollected", {"count"}, count);
}
void GlobalEvents::BroadcastStarCountChangedEvent(int count) {
    Raise(OnStarCountChanged, "OnStarCountChanged", {"count"}, count);
}
void GlobalEvents::BroadCastModalDialogOpenedEvent(ModalDialogType dialog) {
    Raise(OnModalDialogOpened, "OnModalDialogOpened", {"dialog"}, dialog);
}
void GlobalEvents::BroadCastUndoLastMoveEvent() {
    Raise(OnUndoLastMove, "OnUndoLastMove", {});
}

}  // namespace game
