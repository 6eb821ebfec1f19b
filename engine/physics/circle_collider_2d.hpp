#pragma once
// A circle collider. Its authored radius is above 0; one set to 0 leaves it without extent: it
// touches nothing.

#include "engine/physics/collider_2d.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return Radius; }
    void SetRadius(float radius);

    static void Reflect(TypeBuilder<CircleCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("Radius", &CircleCollider2D::Radius, Limits::Positive());
    }

protected:
    void CreateShapes(ColliderShapes& shapes) const override;

private:
    // Authored (see Reflect); changed through SetRadius.
    float Radius = 0.5f;
};

}  // namespace engine
