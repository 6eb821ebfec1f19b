/*
 * Copies FadeValue into the material whenever the pass is prepared, and returns null without one.
 */
#include "game/flow/post_processing.hpp"

namespace game {

ENGINE_COMPONENT(PostProcessing);

const engine::Material* PostProcessing::PreparePass() {
    if (Fade) Fade->SetFloat(FadeParameter, FadeValue);
    return Fade.get();
}

}  // namespace game
