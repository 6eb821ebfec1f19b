#pragma once
// Lays the active children of an element out in a row, left to right in child order, each
// keeping its own size, with spacing between them and padding inside the element's edges.
// The row sets the children's anchors and positions. Spacers are plain children whose width
// makes the gap.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/text/text_alignment.hpp"

namespace engine {

class RectTransform;

struct Padding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    static void Reflect(RecordBuilder<Padding>& r) {
        r.Field("Left", &Padding::Left)
            .Field("Right", &Padding::Right)
            .Field("Top", &Padding::Top)
            .Field("Bottom", &Padding::Bottom);
    }
};

class HorizontalLayout : public Component {
public:
    float spacing = 0;
    Padding padding;
    // Where the row sits along the element, and where each child sits across it.
    HorizontalAlign alignment = HorizontalAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;

    // Places the children of the element (its RectTransform); run by the element's layout.
    void Arrange(RectTransform& element);

    static void Reflect(TypeBuilder<HorizontalLayout>& t) {
        t.Field("Spacing", &HorizontalLayout::spacing)
            .Field("Padding", &HorizontalLayout::padding)
            .Field("Alignment", &HorizontalLayout::alignment)
            .Field("VerticalAlignment", &HorizontalLayout::verticalAlignment);
    }
};

}  // namespace engine
