/*
 * Recomputes the strip's width and the content's offset, at the start and then every frame, but
 * writes them only when a measured width has changed.
 */
#include "game/menus/center_scroll_content.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

ENGINE_COMPONENT(CenterScrollContent);

void CenterScrollContent::Start() {
    Resize();
}

void CenterScrollContent::Update() {
    Resize();
}

void CenterScrollContent::Resize() {
    engine::RectTransform& own = engine::EnsureRectTransform(gameObject());
    engine::RectTransform* view = own.parentRect();
    if (!view || transform().childCount() == 0) return;
    engine::RectTransform& content = engine::EnsureRectTransform(transform().GetChild(0)->gameObject());
    const float viewWidth = view->size().x;
    const float contentWidth = content.size().x;
    // The stored widths start at -1, which no real width matches, so the first pass always lays
    // out.
    if (viewWidth == previousViewWidth && contentWidth == previousContentWidth) return;
    previousViewWidth = viewWidth;
    previousContentWidth = contentWidth;
    // A view of 400 and a content of 1000 give a strip 1400 wide with the content at x 200.
    own.SetWidth(contentWidth + viewWidth);
    engine::Vec3 p = content.transform().localPosition();
    p.x = viewWidth * 0.5f;
    content.transform().SetLocalPosition(p);
}

}  // namespace game
