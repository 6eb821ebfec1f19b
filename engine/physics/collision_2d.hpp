#pragma once
// What a contact callback receives: the other side's collider, body and object, this side's
// collider and body, their relative velocity and the points where they touch.

#include <array>
#include <span>

#include "engine/math/types.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// A point where two colliders touch, in world coordinates. A disabled contact takes no part
// in the simulation.
struct ContactPoint2D {
    Vec2 point{0, 0};
    bool enabled = true;
};

struct Collision2D {
    // Box2D reports at most this many points per contact.
    static constexpr int MaxPoints = 2;

    // The other side. For an exit its collider may already be destroyed (alive() is false),
    // but it is still safe to read.
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null for a collider without a body
    // This side.
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* ownRigidbody = nullptr;
    // The other side's velocity minus this side's, when the contact began (ended, for an exit).
    Vec2 relativeVelocity{0, 0};
    // The points where the colliders touch when the contact began; none for an exit.
    int contactCount = 0;
    std::array<ContactPoint2D, MaxPoints> contacts{};

    // The other side's object: its body's object, or the collider's own when it has no body.
    GameObject& gameObject() const;
    // Copies up to out.size() points into out; returns how many.
    int GetContacts(std::span<ContactPoint2D> out) const;
};

}  // namespace engine
