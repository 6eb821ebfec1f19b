#pragma once
// Forwards the contacts of a child object to its parent's components: contact begins when
// IsTrigger is false, trigger entries when it is true. The other kind is not forwarded.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

class SendCollisionToParent : public engine::Component {
public:
    bool IsTrigger = false;

    // After the physics step; forwarding runs the parent's handlers at once.
    void OnCollisionEnter(const engine::Collision2D& collision) override;
    void OnTriggerEnter(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<SendCollisionToParent>& t) {
        t.Field("IsTrigger", &SendCollisionToParent::IsTrigger);
    }
};

}  // namespace game
