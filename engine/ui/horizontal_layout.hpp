#pragma once
// Lays the active children of an element out in a row, left to right in child order, each
// keeping its own size, with spacing between them and padding inside the element's edges.
// The row sets the children's anchors and positions. Spacers are plain children whose width
// makes the gap.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/text/text_alignment.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine {

class RectTransform;

class HorizontalLayout : public Component {
public:
    float spacing = 0;
    Edges padding;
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
