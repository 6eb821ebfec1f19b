/*
 * Scales a root canvas to the screen and draws the graphics beneath it. Draw first lays the canvas
 * out, which updates the root's scale_, then builds the draw context from that scale, draws the
 * collected graphics and finally the focus ring. Nested canvases take their scale from the topmost
 * canvas above them.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_draw_context.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {
ENGINE_COMPONENT(Canvas);

namespace {
void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : object.transform().children()) {
        const GameObject& c = child->gameObject();
        // A nested canvas draws its own subtree, so descending into it would draw those graphics
        // twice. activeSelf is enough here, since the ancestors have already been checked.
        if (c.activeSelf() && !c.GetComponent<Canvas>()) CollectGraphics(c, out);
    }
}
}  // namespace

void Canvas::Awake() {
    EnsureRectTransform(gameObject());
}

RectTransform& Canvas::rect() {
    return EnsureRectTransform(gameObject());
}

float Canvas::ScaleFor(Size screen) const {
    // Blending logarithms makes opposite ratios cancel out. With a 1280x720 reference and a
    // 640x1440 screen the logs are -1 and 1; a match of 0.5 gives scale 1, where averaging the
    // ratios would give 1.25.
    float byWidth = std::log2(static_cast<float>(screen.width) / ReferenceResolution.x);
    float byHeight = std::log2(static_cast<float>(screen.height) / ReferenceResolution.y);
    return std::exp2(Lerp(byWidth, byHeight, MatchWidthOrHeight));
}

bool Canvas::isRoot() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    // Each canvas found replaces the last, so the walk ends with the topmost one.
    const Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (const auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root->scale_;
}

void Canvas::LayOut(Size screen) {
    RectTransform& r = rect();
    if (!isRoot()) {
        r.LayOutTree();
        return;
    }
    if (screen.width <= 0 || screen.height <= 0) return;  // no screen yet
    scale_ = ScaleFor(screen);
    Vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // The transform sits at the pivot, so a pivot of 0.5 puts it at the screen's centre; z is
    // kept.
    Vec3 position(r.pivot() * pixels, transform().position().z);
    if (transform().position() != position) transform().SetPosition(position);
    Vec3 scale(scale_, scale_, 1);
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
    // The size is in canvas units: a 1920x1080 screen at scale 1.5 is 1280x720.
    r.SetSizeDelta(pixels / scale_);
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    if (gameObject().activeInHierarchy()) CollectGraphics(gameObject(), out);
    return out;
}

void Canvas::Draw(RenderContext& context) {
    Size screen = world().platform().display().size();
    LayOut(screen);
    UiDrawContext ui(context, screen, scaleFactor(), Color);
    for (Graphic* g : Graphics())
        g->Draw(ui);
    // Unscaled time keeps the ring breathing while the time scale is 0.
    if (Selectable* focus = world().system<UiSystem>().navigation().focused();
        focus && focus->GetComponentInParent<Canvas>() == this)
        focusRing_.Draw(ui, ScreenBounds(*focus), world().time().unscaledTime());
}

}  // namespace engine
