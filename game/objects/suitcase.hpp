#pragma once
// Luggage courses: the suitcase hooks onto the comet when the comet touches it and is towed on
// its handle. Knocked off, it cannot be grabbed again until the comet has come to rest.

#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/reflect/registry.hpp"
#include "game/player/i_can_be_carried.hpp"

namespace game {

class InGameStateManager;

class Suitcase : public engine::Component, public ICanBeCarried {
public:
    engine::Template GrabEffect;
    // The tow joint on the suitcase, connected to the comet while grabbed.
    engine::Ref<engine::Joint2D> Handle;

    // Grabbed since the comet last came to rest.
    bool Grabbed = false;

    void Drop() override;

    void Start() override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;
    void GlobalEvents_OnReadyToLaunch();

    static void Reflect(engine::TypeBuilder<Suitcase>& t);

private:
    engine::Ref<InGameStateManager> state;
    engine::Subscription onReadyToLaunch;
};

}  // namespace game
