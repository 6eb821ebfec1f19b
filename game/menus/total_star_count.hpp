#pragma once
// Shows the player's star total on the digit display beside it, kept up to date.

#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class TotalStarCount : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<TotalStarCount>&) {}

private:
    void GlobalEvents_OnStarCountChanged(int count);
    void Show();

    engine::Subscription onStarCountChanged;
};

}  // namespace game
