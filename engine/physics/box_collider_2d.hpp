#pragma once
// A rectangle collider centred on its offset.

#include "engine/physics/collider_2d.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return Size; }

    static void Reflect(TypeBuilder<BoxCollider2D>& t) {
        Collider2D::Reflect(t);
        t.Field("Size", &BoxCollider2D::Size, Limits::Positive());
    }

protected:
    void CreateShapes(ColliderShapes& shapes) const override;

private:
    // Authored (see Reflect); read-only at run time.
    Vec2 Size{1, 1};
};

}  // namespace engine
