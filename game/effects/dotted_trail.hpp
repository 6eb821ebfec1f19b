#pragma once
// Leaves a dot every MinDotDistance along the object's path, from a ring of MaxDotCount pooled
// dots: once all are out, the oldest moves to the front.

#include <vector>

#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class DottedTrail : public engine::Component {
public:
    struct Constants {
        // The most dots a trail may author: each is a scene object.
        static constexpr int MaxDots = 1000;
    };

    float MinDotDistance = 1;  // world units
    int MaxDotCount = 10;
    engine::Template DotPrefab;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<DottedTrail>& t);

private:
    std::vector<engine::Ref<engine::GameObject>> dots;
    engine::Vec3 previousPosition{0, 0, 0};
    float minDotDistanceSquared = 0;
    size_t head = 0;
};

}  // namespace game
