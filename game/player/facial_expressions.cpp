/*
 * A small state machine driven from two sides: game events and collisions show expressions and set
 * timers, and Update runs the timers down. Update serves one timer a frame, in the order wince,
 * sadness, blink, wait for the next blink. While an expression is locked none of them advances.
 */
#include "game/player/facial_expressions.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/render/svg_renderer.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/physics/physics_object.hpp"
#include "game/player/i_fragile.hpp"

namespace game {

ENGINE_COMPONENT(FacialExpressions);

void FacialExpressions::Reflect(engine::TypeBuilder<FacialExpressions>& t) {
    t.Field("ListenToEvents", &FacialExpressions::ListenToEvents)
        .Field("Default", &FacialExpressions::Default)
        .Field("Blink", &FacialExpressions::Blink)
        .Field("Ouch", &FacialExpressions::Ouch)
        .Field("Sad", &FacialExpressions::Sad)
        .Field("ChargingUp", &FacialExpressions::ChargingUp)
        .Field("Happy", &FacialExpressions::Happy);
}

void FacialExpressions::Start() {
    gameState = world().FindObjectOfType<InGameStateManager>();
    // The order must match the enumerators of ExpressionType, whose values index this array in
    // ShowExpression.
    assetMap = {Default, Blink, Ouch, Sad, ChargingUp, Happy};
    faceRenderer = GetComponent<engine::SvgRenderer>();
    // A random start keeps several faces from blinking in step.
    timeSinceBlink = random().Range(0.0f, Constants::BlinkInterval);
    physicsObject = GetComponentInParent<PhysicsObject>();
    if (physicsObject)
        onCollision =
            physicsObject->OnCollision.SubscribeScoped(this, &FacialExpressions::PhysicsObject_OnCollision);
    // Searching from the parent also finds a fragile component on the parent itself or on a
    // sibling of the face.
    engine::Transform* owner = transform().parent() ? transform().parent() : &transform();
    isFragile = owner->gameObject().GetComponentInChildren<IFragile>() != nullptr;
    onAimStart = GlobalEvents::OnAimStart.SubscribeScoped(this, &FacialExpressions::GlobalEvents_OnAimStart);
    onAimEnd = GlobalEvents::OnAimEnd.SubscribeScoped(this, &FacialExpressions::GlobalEvents_OnAimEnd);
    onLaunch = GlobalEvents::OnLaunch.SubscribeScoped(this, &FacialExpressions::GlobalEvents_OnLaunch);
    onCourseClear =
        GlobalEvents::OnCourseClear.SubscribeScoped(this, &FacialExpressions::GlobalEvents_OnCourseClear);
}

void FacialExpressions::SetExpression(ExpressionType expression) {
    ShowExpression(expression, true);
}

void FacialExpressions::ShowExpression(ExpressionType expression, bool locked) {
    if (expression == currentExpression) return;
    // Subscribers should use the argument: at this point CurrentExpression() still returns the
    // previous expression.
    OnFacialExpressionChanged.Broadcast(expression);
    expressionLocked = locked;
    currentExpression = expression;
    // Without a renderer the state and the event still change; only the art is skipped.
    if (!faceRenderer) return;
    const engine::Svg& art = assetMap[static_cast<size_t>(expression)];
    faceRenderer->SetArt(art ? art : Default);
}

bool FacialExpressions::ListensNow() const {
    return ListenToEvents != Team::None && gameState && gameState->CurrentTeam == ListenToEvents;
}

void FacialExpressions::GlobalEvents_OnAimStart() {
    if (ListensNow()) ShowExpression(ExpressionType::ChargingUp, true);
}

void FacialExpressions::GlobalEvents_OnAimEnd() {
    if (ListensNow()) ShowExpression(ExpressionType::Default, false);
}

void FacialExpressions::GlobalEvents_OnLaunch(engine::Vec3, float) {
    if (ListensNow()) ShowExpression(ExpressionType::Default, false);
}

void FacialExpressions::GlobalEvents_OnCourseClear() {
    if (ListensNow()) ShowExpression(ExpressionType::Happy, true);
}

void FacialExpressions::PhysicsObject_OnCollision(const engine::Collision2D& collision,
                                                  CollisionStrength strength) {
    // Hits graded below Normal, that is slower than 16 units per second, leave the face alone.
    // physicsObject was found if this handler is subscribed.
    if (strength < CollisionStrength::Normal || physicsObject->IsGas) return;
    // A new hit replaces the remaining time instead of adding to it. At 52.5 units per second:
    // 52.5 / 1.5 / 17.5 x 0.2 = 0.4 seconds.
    ouchTimeRemaining = glm::length(collision.relativeVelocity) / Constants::OuchVelocityDivisor /
                        Constants::OuchVelocityThreshold * Constants::OuchDuration;
    // Unlocked, so a hit breaks a held ChargingUp or Happy and Update can run the wince down.
    ShowExpression(ExpressionType::Ouch, false);
    // Only armed here: the wince is served first, so the full 10 seconds of sadness begin after
    // it.
    if (strength == CollisionStrength::Hard || isFragile) sadTimeRemaining = Constants::SadDuration;
}

void FacialExpressions::Update() {
    if (expressionLocked) return;
    float dt = time().deltaTime();
    if (ouchTimeRemaining > 0) {
        ouchTimeRemaining -= dt;
        if (ouchTimeRemaining <= 0)
            ShowExpression(sadTimeRemaining > 0 ? ExpressionType::Sad : ExpressionType::Default, false);
    } else if (sadTimeRemaining > 0) {
        // A fragile object's timer never runs down, so after any later wince the face returns to
        // Sad.
        if (!isFragile) sadTimeRemaining -= dt;
        if (sadTimeRemaining <= 0) ShowExpression(ExpressionType::Default, false);
    } else if (blinkTime != 0) {
        blinkTime += dt;
        if (blinkTime > Constants::BlinkDuration) {
            blinkTime = 0;
            ShowExpression(ExpressionType::Default, false);
        }
    } else {
        timeSinceBlink += dt;
        if (timeSinceBlink > Constants::BlinkInterval) {
            timeSinceBlink = 0;
            // A non-zero blinkTime doubles as the mark that a blink is running, so it must not
            // start at 0. From 0.01 to beyond 0.1 the blink lasts about 0.09 seconds.
            blinkTime = Constants::BlinkStart;
            ShowExpression(ExpressionType::Blink, false);
        }
    }
}

}  // namespace game
