#pragma once
// A cartoon face (the comet's, the opponent's, the sun's): swaps the face's art between six
// expressions. It blinks now and then, charges up while its team aims, winces when its body is
// hit hard and stays sad for a while after a heavy hit, and beams when the course is cleared.
// Others set an expression with SetExpression, which holds it until another one is shown.

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/subscription.hpp"
#include "engine/enums/named_enum.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/svg_asset.hpp"
#include "game/core/team.hpp"
#include "game/physics/collision_strength.hpp"

namespace engine {
struct Collision2D;
class SvgRenderer;
}  // namespace engine

namespace game {

class InGameStateManager;
class PhysicsObject;

// What a face shows.
ENGINE_ENUM(ExpressionType, Default, Blink, Ouch, Sad, ChargingUp, Happy);

class FacialExpressions : public engine::Component {
public:
    using ExpressionType = game::ExpressionType;
    using FacialExpressionChangedEvent = engine::Event<ExpressionType>;

    // Times in seconds, speeds in world units per second.
    struct Constants {
        // A face left alone blinks once it has gone this long without; a blink's timer starts
        // at BlinkStart and the blink ends once it exceeds BlinkDuration.
        static constexpr float BlinkInterval = 4;
        static constexpr float BlinkDuration = 0.1f;
        static constexpr float BlinkStart = 0.01f;
        // A wince lasts OuchDuration at OuchVelocityThreshold x OuchVelocityDivisor, in
        // proportion to the impact speed (0.2 s at 26.25).
        static constexpr float OuchVelocityThreshold = 17.5f;
        static constexpr float OuchVelocityDivisor = 1.5f;
        static constexpr float OuchDuration = 0.2f;
        // How long a face stays sad after a heavy hit (a fragile object's face: for ever).
        static constexpr float SadDuration = 10;
    };

    // Whose aiming, launches and course clear the face reacts to; None: nobody's.
    Team ListenToEvents = Team::None;
    // The art of each expression; an empty one shows Default's.
    engine::Svg Default;
    engine::Svg Blink;
    engine::Svg Ouch;
    engine::Svg Sad;
    engine::Svg ChargingUp;
    engine::Svg Happy;

    // Raised on every change of expression, with the new one.
    FacialExpressionChangedEvent OnFacialExpressionChanged;

    // Shows the expression and holds it: no blink, end of a wince or of sadness replaces it,
    // only a hit or another expression set by an event or a caller.
    void SetExpression(ExpressionType expression);

    ExpressionType CurrentExpression() const { return currentExpression; }
    bool IsExpressionLocked() const { return expressionLocked; }
    bool IsFragile() const { return isFragile; }

    void Start() override;
    void Update() override;

    void GlobalEvents_OnAimStart();
    void GlobalEvents_OnAimEnd();
    void GlobalEvents_OnLaunch(engine::Vec3 direction, float force);
    void GlobalEvents_OnCourseClear();
    void PhysicsObject_OnCollision(const engine::Collision2D& collision, CollisionStrength strength);

    static void Reflect(engine::TypeBuilder<FacialExpressions>& t);

private:
    // Shows the expression (nothing at all if it is the one shown, the lock included).
    void ShowExpression(ExpressionType expression, bool locked);
    // Whether a global event is this face's to act on: its team's turn.
    bool ListensNow() const;

    // On the face object itself.
    engine::SvgRenderer* faceRenderer = nullptr;
    // Elsewhere.
    engine::Ref<InGameStateManager> gameState;
    engine::Ref<PhysicsObject> physicsObject;
    std::array<engine::Svg, 6> assetMap{};
    float timeSinceBlink = 0;
    float blinkTime = 0;
    float ouchTimeRemaining = 0;
    float sadTimeRemaining = 0;
    ExpressionType currentExpression = ExpressionType::Default;
    bool expressionLocked = false;
    bool isFragile = false;
    engine::Subscription onAimStart;
    engine::Subscription onAimEnd;
    engine::Subscription onLaunch;
    engine::Subscription onCourseClear;
    engine::Subscription onCollision;
};

}  // namespace game
