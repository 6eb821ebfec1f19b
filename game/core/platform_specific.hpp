#pragma once
// Marks a scene object as belonging only to some platforms. When a menu starts it calls
// DisableIncompatibleItems, which hides the marked objects a phone does not show; desktop
// computers show every object.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
class World;
}

namespace game {

class PlatformSpecific : public engine::Component {
public:
    // Not consulted: nothing is hidden on desktop computers.
    bool Desktop = true;
    bool iOS = true;
    bool Android = true;

    static void DisableIncompatibleItems(engine::World& world);

    static void Reflect(engine::TypeBuilder<PlatformSpecific>& t);
};

}  // namespace game
