#pragma once
// Draws its object behind the comet while it stands higher than a little below the comet, in
// front of it when lower: a sense of depth on the play plane.

#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class SvgRenderer;
}

namespace game {

class DynamicSortingOrder : public engine::Component {
public:
    struct Constants {
        // How far below the comet the object still counts as behind it, world units.
        static constexpr float BehindBelowComet = 1.25f;
    };

    int Behind = 0;
    int InFront = 0;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<DynamicSortingOrder>& t);

private:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::SvgRenderer> svgRenderer;
};

}  // namespace game
