#pragma once
// A wide line through a list of points: walls, fences and their glow, arrows, range rings,
// minimap lines. Points are in world space, or in the object's own space (moving, turning and
// scaling with it) when UseWorldSpace is off; the width is in world units either way. Colours
// run from StartColor at the first point to EndColor at the last, times the renderer's colour.

#include <vector>

#include "engine/render/blend.hpp"
#include "engine/render/line_mesh.hpp"
#include "engine/render/line_raster.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> Points;
    float Width = 0.1f;
    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color::White();
    bool Loop = false;
    bool UseWorldSpace = true;
    Blend BlendMode = Blend::Normal;

    int positionCount() const { return static_cast<int>(Points.size()); }
    void SetPositions(std::vector<Vec3> points) { Points = std::move(points); }
    void SetPosition(int index, const Vec3& point) { Points.at(static_cast<size_t>(index)) = point; }

    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<LineRenderer>& t) {
        Renderer::Reflect(t);
        t.Field("Points", &LineRenderer::Points)
            .Field("Width", &LineRenderer::Width)
            .Field("StartColor", &LineRenderer::StartColor)
            .Field("EndColor", &LineRenderer::EndColor)
            .Field("Loop", &LineRenderer::Loop)
            .Field("UseWorldSpace", &LineRenderer::UseWorldSpace)
            .Field("BlendMode", &LineRenderer::BlendMode);
    }

private:
    LineMesh mesh_;
    LineRaster raster_;
    std::vector<Vec2> pixels_;
    std::vector<SDL_Color> colors_;
};

}  // namespace engine
