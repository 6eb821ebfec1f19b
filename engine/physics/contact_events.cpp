/*
 * Splits contact handling into two phases. While Box2D runs, its begin and end callbacks append
 * self-contained records to a queue. Deliver later walks the queue and shows each record to both
 * sides in turn, passing it to the objects concerned through the Send functions. A handler that
 * causes new contacts lengthens the queue being walked, so its records go out in the same run.
 */
#include "engine/physics/contact_events.hpp"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/box2d_math.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_messages.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

void ContactEvents::BeginContact(b2Contact* contact) {
    Add(contact, true);
}

void ContactEvents::EndContact(b2Contact* contact) {
    Add(contact, false);
}

void ContactEvents::Add(b2Contact* contact, bool began) {
    auto side = [](b2Fixture* fixture) {
        // The fixture's user data must hold its Collider2D. The velocity is read now because it
        // may have changed by the time of delivery.
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        return Side{collider, collider->attachedRigidbody(), FromB2(fixture->GetBody()->GetLinearVelocity())};
    };
    // One sensor fixture is enough to make the pair a trigger.
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Record record{trigger ? (began ? Kind::TriggerEnter : Kind::TriggerExit)
                          : (began ? Kind::CollisionEnter : Kind::CollisionExit),
                  side(contact->GetFixtureA()),
                  side(contact->GetFixtureB()),
                  0,
                  {}};
    if (began && !trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // b2WorldManifold carries no count, so it comes from the local manifold; points beyond it
        // are not meaningful.
        record.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < record.pointCount; ++i)
            record.points[static_cast<size_t>(i)] = {FromB2(manifold.points[i]), contact->IsEnabled()};
    }
    pending_.push_back(record);
}

void ContactEvents::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    // Indexing with the size read afresh each turn survives a handler's push_back, which may
    // reallocate the vector and would invalidate iterators.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Record record = pending_[i];  // a copy: handlers may add records
        bool enter = record.kind == Kind::CollisionEnter || record.kind == Kind::TriggerEnter;
        // A collider destroyed before its contact was delivered never began touching; an exit
        // reaches both sides whatever became of them.
        if (enter && !(record.a.collider->alive() && record.b.collider->alive())) continue;
        DeliverTo(record, record.a, record.b);
        DeliverTo(record, record.b, record.a);
    }
    // Cleared only after the loop, since a nested call returns early and relies on this run to
    // reach its records.
    pending_.clear();
    delivering_ = false;
}

void ContactEvents::DeliverTo(const Record& record, const Side& own, const Side& other) {
    GameObject& colliderObject = own.collider->gameObject();
    GameObject* bodyObject = own.body ? &own.body->gameObject() : nullptr;
    // A collider on its body's own object would otherwise be notified twice.
    if (bodyObject == &colliderObject) bodyObject = nullptr;
    auto send = [&](auto&& message) {
        message(colliderObject);
        if (bodyObject) message(*bodyObject);
    };
    switch (record.kind) {
        case Kind::TriggerEnter:
            send([&](GameObject& o) { SendTriggerEnter(o, *other.collider); });
            return;
        case Kind::TriggerExit:
            send([&](GameObject& o) { SendTriggerExit(o, *other.collider); });
            return;
        case Kind::CollisionEnter:
        case Kind::CollisionExit:
            break;
    }
    // Velocity is relative to the receiver: own (1, 0) and other (-2, 0) give (-3, 0), and the
    // swapped call gives (3, 0).
    Collision2D collision{
        other.collider,    other.body,   own.collider, own.body, other.velocity - own.velocity,
        record.pointCount, record.points};
    if (record.kind == Kind::CollisionEnter) {
        send([&](GameObject& o) { SendCollisionEnter(o, collision); });
    } else {
        send([&](GameObject& o) { SendCollisionExit(o, collision); });
    }
}

}  // namespace engine
