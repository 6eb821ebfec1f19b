#include "engine/ui/rect_transform.hpp"

#include "engine/ui/horizontal_layout.hpp"

namespace engine {
ENGINE_COMPONENT(RectTransform);

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    RectTransform* parent = parentRect();
    return parent ? parent->size() : Vec2(0);
}

Vec2 RectTransform::size() const {
    return ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_ * s, s};
}

Vec2 RectTransform::AnchorReference(const RectTransform& parent) const {
    Rect area = parent.rect();
    Vec2 lo = area.min + anchorMin_ * area.size;
    Vec2 hi = area.min + anchorMax_ * area.size;
    return lo + (hi - lo) * pivot_;
}

Vec2 RectTransform::anchoredPosition() const {
    if (!hasPlaced_) return anchoredPosition_;
    return anchoredPosition_ + Vec2(transform().localPosition()) - placed_;
}

void RectTransform::AbsorbMovedTransform() {
    anchoredPosition_ = anchoredPosition();
    placed_ = Vec2(transform().localPosition());
}

void RectTransform::PlaceSelf() {
    RectTransform* parent = parentRect();
    if (!parent) return;
    AbsorbMovedTransform();
    Vec2 p = AnchorReference(*parent) + anchoredPosition_;
    Vec3 local = transform().localPosition();
    if (Vec2(local) != p) transform().SetLocalPosition({p.x, p.y, local.z});
    placed_ = p;
    hasPlaced_ = true;
}

void RectTransform::LayOutTree() {
    PlaceSelf();
    if (auto* row = GetComponent<HorizontalLayout>(); row && row->isActiveAndEnabled()) row->Arrange(*this);
    for (Transform* child : transform().children())
        if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->LayOutTree();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    AbsorbMovedTransform();
    anchorMin_ = v;
    LayOutTree();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    AbsorbMovedTransform();
    anchorMax_ = v;
    LayOutTree();
}

void RectTransform::SetPivot(Vec2 v) {
    AbsorbMovedTransform();
    pivot_ = v;
    LayOutTree();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    AbsorbMovedTransform();
    anchoredPosition_ = v;
    LayOutTree();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    AbsorbMovedTransform();
    sizeDelta_ = v;
    LayOutTree();
}

void RectTransform::SetWidth(float width) {
    SetSizeDelta({width - ParentSize().x * (anchorMax_.x - anchorMin_.x), sizeDelta_.y});
}

void RectTransform::SetHeight(float height) {
    SetSizeDelta({sizeDelta_.x, height - ParentSize().y * (anchorMax_.y - anchorMin_.y)});
}

}  // namespace engine
