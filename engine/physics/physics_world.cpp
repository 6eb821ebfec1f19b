/*
 * Runs the Box2D world and keeps it matched with the game's objects. A fixed step places moved
 * objects, simulates, writes the bodies back and then delivers the contacts recorded on the way.
 * Bodies, colliders and joints are kept in lists of plain pointers that do not own them, so each
 * must be removed before it goes away. Raycasts and debug drawing use small adapters that
 * translate Box2D's callbacks.
 */
#include "engine/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/box2d_math.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_events.hpp"
#include "engine/physics/joint_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

namespace {

// Keeps the order of the others and does nothing if the item is absent.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Collects every fixture the segment crosses; the world reports them in no useful order.
class RayCollector : public b2RayCastCallback {
public:
    RayCollector(std::vector<RaycastHit2D>& hits, unsigned layerMask) : hits_(hits), layerMask_(layerMask) {}
    // Box2D calls this during RayCast for each fixture the segment crosses; it must not change
    // the world.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& /*normal*/,
                        float fraction) override {
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        // Layer 3 tests bit 8 of the mask; the shift needs a layer from 0 to 31.
        if ((layerMask_ & (1u << collider->layer())) == 0) return -1;  // ignore, go on
        // The distance member holds a fraction of the segment for now; Raycast converts it.
        hits_.push_back({collider, FromB2(point), fraction});
        return 1;  // keep the whole segment
    }

private:
    std::vector<RaycastHit2D>& hits_;
    unsigned layerMask_;
};

// Box2D calls the Draw functions during DebugDraw; they only pass the outlines on.
class OutlineAdapter : public b2Draw {
public:
    // With only the shape bit set, Box2D leaves out joints, bounding boxes and mass centres.
    explicit OutlineAdapter(DebugDraw& draw) : draw_(draw) { SetFlags(e_shapeBit); }
    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
        // The buffer is reused, so its capacity carries over from one polygon to the next.
        points_.clear();
        for (int32 i = 0; i < count; ++i)
            points_.push_back(FromB2(vertices[i]));
        draw_.Polyline(points_, true, Convert(color));
    }
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
        DrawPolygon(vertices, count, color);
    }
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override {
        draw_.Circle(FromB2(center), radius, Convert(color));
    }
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& /*axis*/,
                         const b2Color& color) override {
        DrawCircle(center, radius, color);
    }
    void DrawSegment(const b2Vec2& from, const b2Vec2& to, const b2Color& color) override {
        Vec2 ends[] = {FromB2(from), FromB2(to)};
        draw_.Polyline(ends, false, Convert(color));
    }
    void DrawTransform(const b2Transform& /*xf*/) override {}
    void DrawPoint(const b2Vec2& /*p*/, float /*size*/, const b2Color& /*color*/) override {}

private:
    static Color Convert(const b2Color& c) { return {c.r, c.g, c.b, c.a}; }
    DebugDraw& draw_;
    std::vector<Vec2> points_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& /*world*/)
    : box2d_(std::make_unique<b2World>(b2Vec2(0, 0))), contacts_(std::make_unique<ContactEvents>()) {
    // Box2D keeps just the raw pointer, so contacts_ must outlive any call that can report a
    // contact.
    box2d_->SetContactListener(contacts_.get());
    // A default definition is a static body at the origin, which joints without a connected body
    // attach to.
    b2BodyDef ground;
    ground_ = box2d_->CreateBody(&ground);
}

// Defined where b2World and ContactEvents are complete types, as deleting them requires.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    // While this is set DeliverContacts does nothing, so handlers cannot run between the
    // simulation and the writing back of placements.
    stepping_ = true;
    PlaceMovedObjects();
    box2d_->Step(dt, VelocityIterations, PositionIterations);
    WriteMovedBodies();
    // Must be cleared before the call below, which would otherwise return without delivering.
    stepping_ = false;
    DeliverContacts();
}

void PhysicsWorld::PlaceMovedObjects() {
    for (Collider2D* collider : colliders_)
        collider->FollowTransform();
    for (Rigidbody2D* body : bodies_)
        body->FollowTransform();
    // Joints come last so that their anchors are worked out from bodies that have already followed
    // their objects.
    for (Joint2D* joint : joints_)
        joint->CreateIfWaiting();
}

void PhysicsWorld::WriteMovedBodies() {
    // Writing a parent's placement moves its children: note the placements once all are written.
    for (Rigidbody2D* body : bodies_)
        body->WritePlacement();
    for (Rigidbody2D* body : bodies_)
        body->NotePlacement();
}

void PhysicsWorld::DeliverContacts() {
    if (!stepping_) contacts_->Deliver();
}

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> hits,
                          unsigned layerMask) {
    Vec2 unit = SafeNormalize(direction);
    // With no length or no direction there is no segment to cast, so nothing is hit.
    if (distance <= 0 || unit == Vec2(0)) return 0;
    rayHits_.clear();
    RayCollector collector(rayHits_, layerMask);
    box2d_->RayCast(&collector, ToB2(origin), ToB2(origin + unit * distance));
    // Fractions become distances; a collider made of several fixtures keeps its nearest hit.
    std::stable_sort(rayHits_.begin(), rayHits_.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    size_t count = 0;
    for (const RaycastHit2D& hit : rayHits_) {
        // Hits are sorted by now, so a full buffer holds the nearest colliders; an empty one gives
        // 0.
        if (count == hits.size()) break;
        auto first = hits.begin(), last = hits.begin() + static_cast<std::ptrdiff_t>(count);
        // The first hit seen for a collider is its nearest, so later ones are skipped. The search
        // covers just the hits accepted so far.
        if (std::any_of(first, last, [&](const RaycastHit2D& h) { return h.collider == hit.collider; }))
            continue;
        // A fraction of 0.25 over a distance of 10 becomes 2.5.
        hits[count++] = {hit.collider, hit.point, hit.distance * distance};
    }
    return static_cast<int>(count);
}

void PhysicsWorld::DrawDebug(DebugDraw& draw) const {
    OutlineAdapter adapter(draw);
    box2d_->SetDebugDraw(&adapter);
    box2d_->DebugDraw();
    // The adapter is a local, so Box2D must not keep its address after this returns.
    box2d_->SetDebugDraw(nullptr);
}

// Duplicates are not checked: a body added twice is visited twice in each pass, and one Remove
// drops both entries.
void PhysicsWorld::Add(Rigidbody2D& body) {
    bodies_.push_back(&body);
}
void PhysicsWorld::Remove(Rigidbody2D& body) {
    Erase(bodies_, &body);
}
void PhysicsWorld::Add(Collider2D& collider) {
    colliders_.push_back(&collider);
}
void PhysicsWorld::Remove(Collider2D& collider) {
    Erase(colliders_, &collider);
}
void PhysicsWorld::Add(Joint2D& joint) {
    joints_.push_back(&joint);
}
void PhysicsWorld::Remove(Joint2D& joint) {
    Erase(joints_, &joint);
}

// Call this before the body is destroyed, while joints can still ask their Box2D joint which
// bodies it links. The lists must not change during the loops.
void PhysicsWorld::Release(b2Body& body) {
    for (Collider2D* collider : colliders_)
        collider->ReleaseBody(body);
    for (Joint2D* joint : joints_)
        joint->ReleaseBody(body);
}

}  // namespace engine
