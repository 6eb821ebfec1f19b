/*
 * Computes world placement on demand by walking up the parent chain, since only local values are
 * stored. World setters convert into the parent's space and end in the local setters, which bump
 * the version. The hierarchy is held twice, as parent_ and as an entry in the parent's children_,
 * so linking code must change both before the owner refreshes its active flags.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {

const std::shared_ptr<Lifetime>& Transform::lifetime() const {
    return owner_.lifetime();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    ++version_;
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    ++version_;
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    ++version_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations between levels, so it is only approximate for
    // a rotated child of an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undoes TransformPoint in reverse, outermost parent first. With position x 10, scale 2 and no
    // rotation, world x 14 becomes (14 - 10) / 2 = 2. An axis scaled to 0 has no inverse and gives
    // 0.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetRight(const Vec3& v) {
    if (glm::length(v) < 1e-12f) return;
    // A direction in the xy plane becomes a pure z turn, so (-1, 0, 0) gives 180 degrees about z
    // instead of an axis picked by glm::rotation.
    if (std::abs(v.z) < 1e-6f) {
        SetRotation(ZRotation(glm::degrees(std::atan2(v.y, v.x))));
    } else {
        SetRotation(glm::rotation(Vec3(1, 0, 0), glm::normalize(v)));
    }
}

void Transform::SetUp(const Vec3& v) {
    if (glm::length(v) < 1e-12f) return;
    if (std::abs(v.z) < 1e-6f) {
        // Up lies 90 degrees ahead of right: (-1, 0, 0) has angle 180, so the z angle is 90.
        SetRotation(ZRotation(glm::degrees(std::atan2(v.y, v.x)) - 90.0f));
    } else {
        SetRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(v)));
    }
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // "Arm/Hand" finds the child Arm, then Hand under it. The first child with a matching name
        // is taken and later namesakes are not tried; an empty path gives null.
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::Unlink() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::DetachFromParent() {
    Unlink();
    owner_.RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // IsChildOf also counts the object itself, so this rejects self-parenting as well as cycles,
    // which would make the upward walks endless.
    if (newParent == parent_ || (newParent && newParent->IsChildOf(*this))) return;
    bool wasActive = owner_.activeInHierarchy();
    // World values must be read before Unlink, while the old parent still contributes to them.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    Unlink();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    }
    owner_.RefreshActiveInHierarchy();
    owner_.OnParentChanged(wasActive);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // Under a parent scale of 0 no local scale can restore the world one, so the world value
        // is used as it is.
        auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    ++version_;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_.RootIndex();
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C.
    // SetAsLastSibling passes 3 there, which is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
