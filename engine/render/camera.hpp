#pragma once
// An orthographic camera looking along +z at the play plane. It shows the world rectangle of
// half-height OrthographicSize (and half-width size x aspect) around its position, inside its
// rectangle of the screen.
//
// Coordinate spaces, as gameplay uses them:
//   screen:   pixels of the output, origin at the bottom left;
//   viewport: the camera's rectangle as 0..1, (0, 0) at its bottom left;
//   world:    scene units. z of a screen or viewport point is the distance in front of the
//             camera; converting to world gives camera z + that distance.
// The camera whose object is tagged "MainCamera" is the main one.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/platform/platform.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/pixel_mapping.hpp"

namespace engine {

// A rectangle with its origin at the bottom left; content form [x, y, width, height].
struct ScreenRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ScreenRect&) const = default;
};

template <>
struct FieldCodec<ScreenRect> {
    static void Read(ScreenRect& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != 4) ctx.Fail("expected [x, y, width, height]");
        out = {ReadVectorComponent(j, 0, ctx), ReadVectorComponent(j, 1, ctx), ReadVectorComponent(j, 2, ctx),
               ReadVectorComponent(j, 3, ctx)};
    }
};

ENGINE_ENUM(CameraClear, SolidColor, Nothing);

class Camera : public Component {
public:
    float OrthographicSize = 5;
    Color BackgroundColor = Color::Black();
    CameraClear ClearFlags = CameraClear::SolidColor;
    // Cameras draw in ascending depth; a later one draws over an earlier one.
    int Depth = 0;
    // The part of the screen the camera draws to, as fractions of the output.
    ScreenRect Rect;
    // Names of the object layers the camera shows; empty shows every layer.
    std::vector<std::string> CullingMask;

    static constexpr const char* MainCameraTag = "MainCamera";
    // The enabled camera on the active object tagged "MainCamera", or null.
    static Camera* main(const World& world);

    float orthographicSize() const { return OrthographicSize; }
    void SetOrthographicSize(float size) { OrthographicSize = size; }
    // Width over height of the camera's pixel rectangle.
    float aspect() const;
    // The camera's rectangle in screen pixels (origin bottom left).
    ScreenRect pixelRect() const;
    bool Shows(int layer) const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const {
        return ViewportToScreenPoint(WorldToViewportPoint(world));
    }
    Vec3 ScreenToWorldPoint(const Vec3& screen) const {
        return ViewportToWorldPoint(ScreenToViewportPoint(screen));
    }

    // World to output pixels in SDL's frame (origin top left, y down).
    PixelMapping pixelMapping() const;

    void Awake() override;

    static void Reflect(TypeBuilder<Camera>& t) {
        t.Field("OrthographicSize", &Camera::OrthographicSize, Limits::Positive())
            .Field("BackgroundColor", &Camera::BackgroundColor)
            .Field("ClearFlags", &Camera::ClearFlags)
            .Field("Depth", &Camera::Depth)
            .Field("Rect", &Camera::Rect)
            .Field("CullingMask", &Camera::CullingMask);
    }

private:
    Size screenSize() const;
    unsigned cullingBits_ = 0xFFFFFFFFu;
};

}  // namespace engine
