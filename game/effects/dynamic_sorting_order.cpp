/*
 * Compares heights with the object tagged "Player" each frame and switches the renderer between
 * two authored sorting orders. The player is looked up once, in Start; without it or a renderer
 * the order stays as it is.
 */
#include "game/effects/dynamic_sorting_order.hpp"

#include "engine/core/world.hpp"
#include "engine/render/svg_renderer.hpp"

namespace game {

ENGINE_COMPONENT(DynamicSortingOrder);

void DynamicSortingOrder::Reflect(engine::TypeBuilder<DynamicSortingOrder>& t) {
    t.Field("Behind", &DynamicSortingOrder::Behind).Field("InFront", &DynamicSortingOrder::InFront);
}

void DynamicSortingOrder::Start() {
    if (engine::GameObject* comet = world().FindWithTag("Player")) player = &comet->transform();
    svgRenderer = GetComponent<engine::SvgRenderer>();
}

void DynamicSortingOrder::Update() {
    if (!player || !svgRenderer) return;
    // With the comet at y = 3 the boundary is 1.75: an object at 1.75 or higher is drawn with
    // Behind, a lower one with InFront.
    bool behind = transform().position().y >= player->position().y - Constants::BehindBelowComet;
    int wanted = behind ? Behind : InFront;
    if (svgRenderer->SortingOrder != wanted) svgRenderer->SortingOrder = wanted;
}

}  // namespace game
