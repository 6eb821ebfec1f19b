#pragma once
// Contacts and trigger areas that begin and end while Box2D runs are recorded here and
// delivered afterwards, in the order they happened: Box2D forbids changing the world inside
// its callbacks, and the game's reactions do change it. Each side hears of the other through
// both its objects: the collider's object and the object of the body it belongs to.
//
// Every operation that may end contacts outside a step (disabling a body or collider,
// destroying one) delivers right after Box2D returns, so recorded colliders and bodies are
// always still in memory (destruction is released only at the end of the frame).

#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/physics/collision_2d.hpp"

namespace engine {

class ContactEvents : public b2ContactListener {
public:
    // Called by Box2D during a step and during calls that take fixtures or bodies out of the
    // simulation. They only record: they must not touch the world or call game code.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Delivers every record, including those that handlers cause meanwhile. A call made
    // while a delivery runs returns at once; the running one picks the new records up.
    void Deliver();

private:
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Side {
        Collider2D* collider;
        Rigidbody2D* body;
        Vec2 velocity;
    };
    struct Record {
        Kind kind;
        Side a, b;
        int pointCount;
        std::array<ContactPoint2D, Collision2D::MaxPoints> points;
    };
    void Add(b2Contact* contact, bool began);
    static void DeliverTo(const Record& record, const Side& own, const Side& other);

    std::vector<Record> pending_;
    bool delivering_ = false;
};

}  // namespace engine
