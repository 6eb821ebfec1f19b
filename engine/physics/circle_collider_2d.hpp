#pragma once
// A circle collider. A radius of 0 leaves it without extent: it touches nothing.

#include "engine/physics/collider_2d.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void Reflect(TypeBuilder<CircleCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("Radius", &CircleCollider2D::radius_);
    }

protected:
    void CreateShapes(ColliderShapes& shapes) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
