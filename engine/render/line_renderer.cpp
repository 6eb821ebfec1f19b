/*
 * Projects the points to output pixels, gives each a colour, builds the mesh from both and passes
 * it to the raster cache.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/render/quad_drawing.hpp"
#include "engine/render/render_context.hpp"

namespace engine {

ENGINE_COMPONENT(LineRenderer);

void LineRenderer::Draw(RenderContext& context) {
    if (Points.empty()) return;
    const PixelMapping& mapping = context.mapping();
    glm::mat4 toWorld = UseWorldSpace ? glm::mat4(1) : transform().localToWorldMatrix();
    pixels_.clear();
    colors_.clear();
    float total = 0;
    // Colours follow length, not index: points at 0, 1 and 4 blend by 0, 0.25 and 1. A loop's
    // closing segment is not counted and runs from EndColor back to StartColor.
    for (size_t i = 1; i < Points.size(); ++i)
        total += glm::distance(Points[i], Points[i - 1]);
    float along = 0;
    for (size_t i = 0; i < Points.size(); ++i) {
        if (i > 0) along += glm::distance(Points[i], Points[i - 1]);
        pixels_.push_back(mapping.ToPixels(Vec3(toWorld * Vec4(Points[i], 1))));
        engine::Color c = Lerp(StartColor, EndColor, total > 0 ? along / total : 0);
        colors_.push_back(ToSdlColor({c.r * Color.r, c.g * Color.g, c.b * Color.b, c.a * Color.a}));
    }
    mesh_.Build(pixels_, colors_, Width * mapping.pixelsPerUnit() / 2, Loop);
    raster_.Draw(context.sdl(), mesh_, ToSdlBlend(BlendMode), context.outputSize(), context.compositor());
}

}  // namespace engine
