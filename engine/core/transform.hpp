#pragma once
// Placement of a scene object and its place in the hierarchy. Every GameObject owns exactly
// one Transform; parent and children are Transforms, as the hierarchy is one of placements.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/types.hpp"

namespace engine {

class GameObject;
struct Lifetime;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<Lifetime>& lifetime() const;

    // Local placement, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalScale(float s) { SetLocalScale(Vec3(s)); }

    // World placement.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);

    // 2D helpers: the z angle in degrees, positive counter-clockwise.
    float zAngle() const { return ZAngle(rotation()); }
    void SetZAngle(float degrees) { SetRotation(ZRotation(degrees)); }

    // Axes in world space; the setters turn the object so that the axis points along v.
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void SetRight(const Vec3& v);
    void SetUp(const Vec3& v);

    glm::mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;
    // worldPositionStays keeps the world placement; otherwise the local one is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped whenever the local placement changes; lets physics notice moved transforms.
    unsigned version() const { return version_; }

private:
    friend class GameObject;
    friend class World;
    // Leaves the parent (keeping the local placement); the detached object is a root.
    void DetachFromParent();
    // The same without bringing the subtree's active flags up to date (SetParent does).
    void Unlink();

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned version_ = 0;
};

}  // namespace engine
