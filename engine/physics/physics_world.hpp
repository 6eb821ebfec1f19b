#pragma once
// The 2D physics of a World: one Box2D world without gravity (only the game's forces move
// bodies), stepped once per physics step after every FixedUpdate. A step:
//   1. bodies and static colliders whose transforms were moved since the last step are put
//      there; colliders whose scale or placement below their body changed are rebuilt;
//   2. Box2D steps (VelocityIterations, PositionIterations);
//   3. moving bodies write their placement to their transforms;
//   4. the contacts and trigger areas that began or ended are delivered (ContactEvents).
// Raycasts and collider outlines see the placements of the latest step.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/debug_draw.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/raycast_hit_2d.hpp"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class ContactEvents;
class Joint2D;
class Rigidbody2D;

class PhysicsWorld : public WorldSystem, public DebugDrawSource {
public:
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;
    // Impacts slower than this (units per second) do not bounce; it is set on every fixture.
    // A body resting on a strongly pulling body gains over a unit per second in one step after
    // lifting by a hair (a circle's contact ends at once), and at Box2D's default of 1 it would
    // go on bouncing for seconds.
    static constexpr float RestitutionThreshold = 2.0f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;

    // Every collider along the segment from origin along direction (normalised here) up to
    // distance whose object's layer is in layerMask, trigger areas included: one hit per
    // collider, nearest first. Writes up to hits.size() of them and returns how many. A
    // segment does not hit a collider it starts inside.
    int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> hits,
                unsigned layerMask = Layers::AllMask);

    // Hands the outline of every collider to draw; the colour tells the body's state (static,
    // kinematic, sleeping, awake or out of the simulation).
    void DrawDebug(DebugDraw& draw) const override;

    // --- For the physics components ---
    b2World& box2d() { return *box2d_; }
    // A static body at the origin: the other end of joints connected to no body.
    b2Body& ground() { return *ground_; }
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Joint2D& joint);
    void Remove(Joint2D& joint);
    // Before a Box2D body is destroyed: the colliders and joints on it let go of it.
    void Release(b2Body& body);
    // Delivers the contacts recorded since the last delivery; within a step they wait for
    // its end.
    void DeliverContacts();

private:
    void PlaceMovedObjects();
    void WriteMovedBodies();

    std::unique_ptr<b2World> box2d_;
    std::unique_ptr<ContactEvents> contacts_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<RaycastHit2D> rayHits_;  // reused by Raycast
    bool stepping_ = false;
};

}  // namespace engine
