#include "game/flow/fade_controller.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/log/trace.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

ENGINE_COMPONENT(FadeController);

void FadeController::Start() {
    post = world().FindObjectOfType<PostProcessing>();
    if (post) post->FadeValue = 1;
    BeginFadeIn();
}

void FadeController::BeginFadeIn() {
    StartSequence(BeginFade(1, 0, 0, Constants::FadeSeconds));
}

void FadeController::BeginFadeOut() {
    StartSequence(BeginFade(0, 1, 0, Constants::FadeSeconds));
}

engine::Sequence FadeController::BeginFade(float value, float target, float delay, float fadeDuration) {
    fadeValue_ = value;
    fadeTarget = target;
    duration = fadeDuration;
    started = false;
    firstFrame = true;
    int number = ++fadeNumber;
    if (engine::Trace* trace = world().trace())
        trace->Write({{"fade", {{"from", value}, {"to", target}, {"duration", fadeDuration}}}});
    co_await engine::RealSeconds(delay);
    if (number == fadeNumber) started = true;
}

void FadeController::Update() {
    if (!started) return;
    if (firstFrame) {
        firstFrame = false;
        return;
    }
    // A fade without duration arrives at once.
    float step = duration > 0 ? time().unscaledDeltaTime() / duration : 1;
    if (fadeValue_ > fadeTarget)
        fadeValue_ = std::max(fadeTarget, fadeValue_ - step);
    else
        fadeValue_ = std::min(fadeTarget, fadeValue_ + step);
    fadeValue_ = std::clamp(fadeValue_, 0.0f, 1.0f);
    if (post) post->FadeValue = fadeValue_;
}

}  // namespace game
