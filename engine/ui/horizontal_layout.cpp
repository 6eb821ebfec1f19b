/*
 * Places an element's children in a row: it gathers those that take part, sums their widths and
 * spacing, then walks left to right giving each one anchors, size and position.
 */
#include "engine/ui/horizontal_layout.hpp"

#include <vector>

#include "engine/ui/rect_transform.hpp"

namespace engine {
ENGINE_COMPONENT(HorizontalLayout);

void HorizontalLayout::Arrange(RectTransform& element) {
    std::vector<RectTransform*> row;
    for (Transform* child : element.transform().children())
        if (auto* r = child->gameObject().GetComponent<RectTransform>();
            r && child->gameObject().activeSelf() && child->localScale().x != 0)
            row.push_back(r);
    if (row.empty()) return;

    float total = Spacing * static_cast<float>(row.size() - 1);
    for (RectTransform* r : row)
        total += r->size().x;
    Rect area = element.rect();
    float inner = area.size.x - Padding.Left - Padding.Right;
    float x = Padding.Left + (inner - total) * AlignFactor(Alignment);
    float across = AlignFactor(VerticalAlignment);
    // Children hang from the left edge of the element at the chosen height.
    Vec2 anchor(0, across);
    float innerHeight = area.size.y - Padding.Top - Padding.Bottom;
    for (RectTransform* r : row) {
        // Read before the anchors change: once both anchors coincide the parent adds nothing, so
        // the size delta must carry the whole size.
        Vec2 s = r->size();
        // Measured from the anchor height: with area height 100, no padding, a child 20 high and
        // across 0.5, it is 40 - 50 = -10.
        float bottom = Padding.Bottom + (innerHeight - s.y) * across - area.size.y * across;
        r->SetAnchorMin(anchor);
        r->SetAnchorMax(anchor);
        r->SetSizeDelta(s);
        r->SetAnchoredPosition({x + r->pivot().x * s.x, bottom + r->pivot().y * s.y});
        x += s.x + Spacing;
    }
}

}  // namespace engine
