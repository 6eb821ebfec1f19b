/*
 * Computes an element's size and place from its parent's rectangle and writes the place into the
 * Transform. A setter first folds any outside move of the Transform into the anchored position,
 * then changes its field and lays out the subtree again. placed_ holds the last position layout
 * wrote, and the difference from the present one is that outside move.
 */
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
    // Parent width 800, anchors 0.25 to 0.75 and delta 20 give 420.
    return ParentSize() * (AnchorMax - AnchorMin) + SizeDelta;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-Pivot * s, s};
}

Vec2 RectTransform::AnchorReference(const RectTransform& parent) const {
    Rect area = parent.rect();
    Vec2 lo = area.min + AnchorMin * area.size;
    Vec2 hi = area.min + AnchorMax * area.size;
    return lo + (hi - lo) * Pivot;
}

Vec2 RectTransform::anchoredPosition() const {
    if (!hasPlaced_) return AnchoredPosition;
    // Placed at 10 and since moved to 15, an anchored 3 reads as 8.
    return AnchoredPosition + Vec2(transform().localPosition()) - placed_;
}

void RectTransform::AbsorbMovedTransform() {
    // Must come before placed_ is updated, or the move would measure as zero and be lost.
    AnchoredPosition = anchoredPosition();
    placed_ = Vec2(transform().localPosition());
}

void RectTransform::PlaceSelf() {
    RectTransform* parent = parentRect();
    if (!parent) return;
    AbsorbMovedTransform();
    Vec2 p = AnchorReference(*parent) + AnchoredPosition;
    Vec3 local = transform().localPosition();
    if (Vec2(local) != p) transform().SetLocalPosition({p.x, p.y, local.z});
    placed_ = p;
    hasPlaced_ = true;
}

void RectTransform::LayOutTree() {
    PlaceSelf();
    // The row runs after this element is placed and before the recursion. Its setters lay out the
    // children, not this element, so Arrange does not re-enter itself.
    if (auto* row = GetComponent<HorizontalLayout>(); row && row->isActiveAndEnabled()) row->Arrange(*this);
    for (Transform* child : transform().children())
        if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->LayOutTree();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    AbsorbMovedTransform();
    AnchorMin = v;
    LayOutTree();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    AbsorbMovedTransform();
    AnchorMax = v;
    LayOutTree();
}

void RectTransform::SetPivot(Vec2 v) {
    AbsorbMovedTransform();
    Pivot = v;
    LayOutTree();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    AbsorbMovedTransform();
    AnchoredPosition = v;
    LayOutTree();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    AbsorbMovedTransform();
    SizeDelta = v;
    LayOutTree();
}

void RectTransform::SetWidth(float width) {
    // Solves size() for the delta: width 300 over an anchor span of 200 gives 100.
    SetSizeDelta({width - ParentSize().x * (AnchorMax.x - AnchorMin.x), SizeDelta.y});
}

void RectTransform::SetHeight(float height) {
    SetSizeDelta({SizeDelta.x, height - ParentSize().y * (AnchorMax.y - AnchorMin.y)});
}

}  // namespace engine
