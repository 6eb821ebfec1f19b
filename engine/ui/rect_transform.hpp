#pragma once
// The rectangle of a user-interface element, laid out in its parent's rectangle: anchors
// (fractions of the parent's rectangle that the element's corners follow), a pivot (the
// point of the element, as a fraction of its size, that its placement refers to), the
// anchored position (the pivot relative to the anchors) and the size delta (the size beyond
// what the anchors span). Layout writes the x and y of the object's local position; its
// local scale and rotation apply as usual. Moving the Transform directly (an animation,
// SetPosition) shifts the anchored position by as much, so either way of placing works.
//
// Canvas units: a root canvas places its elements in screen pixels, origin bottom left.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return AnchorMin; }
    Vec2 anchorMax() const { return AnchorMax; }
    Vec2 pivot() const { return Pivot; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return SizeDelta; }
    // Every setter lays the element and its children out again at once.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Sizes that hold with the current anchors.
    void SetWidth(float width);
    void SetHeight(float height);

    Vec2 size() const;
    // In the element's own space: the pivot is at the origin.
    Rect rect() const;
    // The rectangle of the parent object, or null for a root (a canvas).
    RectTransform* parentRect() const;
    Quad worldQuad() const { return WorldQuad(transform(), rect()); }

    // Places this element from its anchors, then its children (and rows of a layout).
    void LayOutTree();

    static void Reflect(TypeBuilder<RectTransform>& t) {
        t.Field("AnchorMin", &RectTransform::AnchorMin)
            .Field("AnchorMax", &RectTransform::AnchorMax)
            .Field("Pivot", &RectTransform::Pivot)
            .Field("AnchoredPosition", &RectTransform::AnchoredPosition)
            .Field("SizeDelta", &RectTransform::SizeDelta)
            .Operation("SetWidth", &RectTransform::SetWidth)
            .Operation("SetHeight", &RectTransform::SetHeight);
    }

private:
    // Where the anchored position is measured from, in the parent's space.
    Vec2 AnchorReference(const RectTransform& parent) const;
    Vec2 ParentSize() const;
    void AbsorbMovedTransform();
    void PlaceSelf();

    // Authored (see Reflect); changed only through the setters above.
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{0, 0};
    Vec2 SizeDelta{100, 100};
    // The local x, y that layout wrote last; a different one means the Transform was moved.
    Vec2 placed_{0, 0};
    bool hasPlaced_ = false;
};

// The object's RectTransform, added when it has none (canvases and widgets need one).
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace engine
