/*
 * Finds the object on the other side of a contact and copies its touch points into a caller's
 * buffer.
 */
#include "engine/physics/collision_2d.hpp"

#include <algorithm>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

GameObject& Collision2D::gameObject() const {
    return rigidbody ? rigidbody->gameObject() : collider->gameObject();
}

int Collision2D::GetContacts(std::span<ContactPoint2D> out) const {
    // A span of one point gets the first of two; an exit yields 0.
    int count = std::min(contactCount, static_cast<int>(out.size()));
    std::copy_n(contacts.begin(), count, out.begin());
    return count;
}

}  // namespace engine
