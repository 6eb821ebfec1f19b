/*
 * Builds one matrix from a collider's coordinates to its body's, then uses it to turn circles,
 * polygons and segments into fixtures. The shape methods map their points, drop what is too small
 * for Box2D and pass a definition to Add, which fills in the collider's material and records the
 * fixture on it. The collider's body_ and rigidbody_ must be set first, as Collider2D::Build does.
 */
#include "engine/physics/collider_shapes.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>

#include "engine/physics/box2d_math.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

namespace {

// The 2D part of a transform's local placement.
glm::mat3 LocalMatrix(const Transform& t) {
    float angle = glm::radians(ZAngle(t.localRotation()));
    float c = std::cos(angle), s = std::sin(angle);
    const Vec3& scale = t.localScale();
    const Vec3& p = t.localPosition();
    // glm takes the values column by column, the last column being the position. With 90 degrees,
    // scale (2, 1) and position (3, 0), the point (1, 0) lands on (3, 2).
    return {c * scale.x, s * scale.x, 0, -s * scale.y, c * scale.y, 0, p.x, p.y, 1};
}

// Drops points that Box2D would weld to an earlier one (closer than half the linear slop);
// returns how many are left at the front.
size_t Weld(std::span<b2Vec2> points) {
    constexpr float weld = 0.5f * b2_linearSlop;
    size_t kept = 0;
    for (const b2Vec2& p : points)
        if (std::none_of(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(kept),
                         [&](const b2Vec2& q) { return b2DistanceSquared(p, q) < weld * weld; }))
            points[kept++] = p;
    return kept;
}

// Box2D asserts on polygons without area (fewer than three points, or all on a line).
bool HasArea(std::span<const b2Vec2> points) {
    float twiceArea = 0;
    for (size_t i = 0; i < points.size(); ++i)
        twiceArea += b2Cross(points[i], points[(i + 1) % points.size()]);
    // The sum is signed, negative for clockwise points such as a mirrored scale gives, hence the
    // abs.
    return points.size() >= 3 && std::abs(twiceArea) > 2 * b2_linearSlop * b2_linearSlop;
}

}  // namespace

ColliderShapes::ColliderShapes(Collider2D& collider) : collider_(collider) {
    const Transform& frame = collider.frame();
    glm::mat3 m(1);
    // Walks up from the collider's object and stops below the body's, each parent multiplying on
    // the left.
    for (const Transform* t = &collider.transform(); t && t != &frame; t = t->parent())
        m = LocalMatrix(*t) * m;
    Vec3 scale = frame.lossyScale();
    // A Box2D body carries position and rotation but no scale, so the scale goes into the shape.
    glm::mat3 frameScale(scale.x, 0, 0, 0, scale.y, 0, 0, 0, 1);
    glm::mat3 offset(1, 0, 0, 0, 1, 0, collider.offset().x, collider.offset().y, 1);
    toBody_ = frameScale * m * offset;
}

Vec2 ColliderShapes::ToBody(Vec2 local) const {
    return Vec2(toBody_ * Vec3(local, 1));
}

void ColliderShapes::AddCircle(Vec2 center, float radius) {
    // A Box2D circle cannot become an ellipse, so the larger axis decides: radius 0.5 under scale
    // (2, 1) becomes 1.
    float scale = std::max(glm::length(Vec2(toBody_[0])), glm::length(Vec2(toBody_[1])));
    b2CircleShape circle;
    circle.m_p = ToB2(ToBody(center));
    circle.m_radius = radius * scale;
    if (circle.m_radius <= 0) return;
    b2FixtureDef def;
    def.shape = &circle;
    Add(def);
}

void ColliderShapes::AddConvexPolygon(std::span<const Vec2> points) {
    std::array<b2Vec2, b2_maxPolygonVertices> mapped;
    size_t count = std::min(points.size(), mapped.size());
    for (size_t i = 0; i < count; ++i)
        mapped[i] = ToB2(ToBody(points[i]));
    // Welding comes before the area check, since dropped points can leave fewer than three.
    count = Weld({mapped.data(), count});
    if (!HasArea({mapped.data(), count})) return;
    b2PolygonShape polygon;
    polygon.Set(mapped.data(), static_cast<int32>(count));
    b2FixtureDef def;
    def.shape = &polygon;
    Add(def);
}

void ColliderShapes::AddSegment(Vec2 from, Vec2 to) {
    b2Vec2 a = ToB2(ToBody(from)), b = ToB2(ToBody(to));
    if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) return;
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    b2FixtureDef def;
    def.shape = &edge;
    Add(def);
}

void ColliderShapes::Add(b2FixtureDef& def) {
    def.friction = collider_.friction();
    def.restitution = collider_.bounciness();
    def.restitutionThreshold = PhysicsWorld::RestitutionThreshold;
    def.isSensor = collider_.isTrigger();
    def.density = collider_.isTrigger() ? 0.0f : 1.0f;  // trigger areas weigh nothing
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    // Box2D clones the shape, so the caller's local one may go out of scope; Unbuild destroys the
    // fixtures listed here.
    collider_.fixtures_.push_back(collider_.body_->CreateFixture(&def));
}

}  // namespace engine
