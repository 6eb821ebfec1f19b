#pragma once
// Lays the active children of an element out in a row, left to right in child order, each
// keeping its own size, with spacing between them and padding inside the element's edges;
// children scaled to nothing along the row take no room. The row sets the children's anchors
// and positions. Spacers are plain children whose width makes the gap.

#include "engine/core/component.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/text/text_alignment.hpp"
#include "engine/ui/ui_geometry.hpp"

namespace engine {

class RectTransform;

class HorizontalLayout : public Component {
public:
    float Spacing = 0;
    Edges Padding;
    // Where the row sits along the element, and where each child sits across it.
    HorizontalAlign Alignment = HorizontalAlign::Left;
    VerticalAlign VerticalAlignment = VerticalAlign::Middle;

    // Places the children of the element (its RectTransform); run by the element's layout.
    void Arrange(RectTransform& element);

    static void Reflect(TypeBuilder<HorizontalLayout>& t) {
        t.Field("Spacing", &HorizontalLayout::Spacing)
            .Field("Padding", &HorizontalLayout::Padding)
            .Field("Alignment", &HorizontalLayout::Alignment)
            .Field("VerticalAlignment", &HorizontalLayout::VerticalAlignment);
    }
};

}  // namespace engine
