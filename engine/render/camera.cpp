/*
 * Turns a camera's transform, size and share of the screen into conversions between world,
 * viewport and screen points. The conversions chain through the viewport, and pixelMapping samples
 * that chain to get one mapping for drawing. Awake turns the mask's layer names into the bits that
 * Shows tests, so a later change to CullingMask has no effect until Awake runs again.
 */
#include "engine/render/camera.hpp"

#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/log/log.hpp"

namespace engine {

ENGINE_COMPONENT(Camera);

Camera* Camera::main(const World& world) {
    for (GameObject* o : world.FindGameObjectsWithTag(MainCameraTag))
        if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

void Camera::Awake() {
    if (CullingMask.empty()) return;
    cullingBits_ = 0;
    for (const std::string& name : CullingMask) {
        int layer = Layers::FromName(name);
        if (layer < 0)
            Log::Warning("The camera's culling mask names an unknown layer \"" + name + "\"", this);
        else
            cullingBits_ |= 1u << layer;
    }
}

bool Camera::Shows(int layer) const {
    // The range test comes first because shifting a 32-bit value by a negative count, or by 32 or
    // more, is undefined.
    return layer >= 0 && layer < 32 && (cullingBits_ >> layer & 1u);
}

Size Camera::screenSize() const {
    return world().platform().display().size();
}

ScreenRect Camera::pixelRect() const {
    Size s = screenSize();
    auto w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    return {Rect.x * w, Rect.y * h, Rect.width * w, Rect.height * h};
}

float Camera::aspect() const {
    ScreenRect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float halfHeight = OrthographicSize, halfWidth = OrthographicSize * aspect();
    // With size 5 on a 1280 by 720 rectangle, halfWidth is about 8.89, and a local point at (0,
    // 2.5) gives (0.5, 0.75).
    return {0.5f + local.x / (2 * halfWidth), 0.5f + local.y / (2 * halfHeight), local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    float halfHeight = OrthographicSize, halfWidth = OrthographicSize * aspect();
    Vec3 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    ScreenRect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    ScreenRect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0,
            screen.z};
}

PixelMapping Camera::pixelMapping() const {
    auto outputHeight = static_cast<float>(screenSize().height);
    auto toPixels = [&](const Vec3& world) {
        Vec3 s = WorldToScreenPoint(world);
        return Vec2(s.x, outputHeight - s.y);
    };
    // The projection is linear apart from an offset, so three points fix it. An unrotated camera
    // at the origin with size 5 and a full 1280 by 720 output gives origin (640, 360) and axes
    // (72, 0) and (0, -72).
    Vec2 origin = toPixels(Vec3(0));
    return {origin, toPixels(Vec3(1, 0, 0)) - origin, toPixels(Vec3(0, 1, 0)) - origin};
}

}  // namespace engine
