/*
 * Moves one fade value in real time and copies it to the scene's PostProcessing. BeginFade is a
 * sequence that sets the shared fields and waits out the delay; Update does the moving once
 * started is true.
 */
#include "game/flow/fade_controller.hpp"

#include <algorithm>

#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/log/trace.hpp"
#include "engine/reflect/registry.hpp"

namespace game {

ENGINE_COMPONENT(FadeController);

void FadeController::Start() {
    post = world().FindObjectOfType<PostProcessing>();
    // Written directly, because Update leaves the pass alone until the fade has started, and the
    // scene has to be covered before then.
    if (post) post->FadeValue = 1;
    onLoadFailed =
        engine::Scenes(world()).LoadFailed.SubscribeScoped(this, &FadeController::SceneManager_LoadFailed);
    BeginFadeIn();
}

void FadeController::SceneManager_LoadFailed(const std::string& /*sceneName*/) {
    // A scene that is clear and staying clear needs no fade.
    if (fadeValue_ > 0 || fadeTarget > 0) StartSequence(BeginFade(fadeValue_, 0, 0, Constants::FadeSeconds));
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
    // If fade 2 begins while fade 1 is still waiting, fade 1 wakes with number 1 against a
    // fadeNumber of 2 and leaves started alone.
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
    // With a duration of 0.75 s, a frame of 0.015 s moves the value by 0.02. The max and min stop
    // it exactly on the target.
    if (fadeValue_ > fadeTarget)
        fadeValue_ = std::max(fadeTarget, fadeValue_ - step);
    else
        fadeValue_ = std::min(fadeTarget, fadeValue_ + step);
    fadeValue_ = std::clamp(fadeValue_, 0.0f, 1.0f);
    if (post) post->FadeValue = fadeValue_;
}

}  // namespace game
