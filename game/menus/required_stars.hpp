#pragma once
// Shows the stars that open the chapter it belongs to on the digit display beside it.

#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class RequiredStars : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<RequiredStars>&) {}

private:
    void GlobalEvents_OnStarCountChanged(int count);
    void Show();

    engine::Subscription onStarCountChanged;
};

}  // namespace game
