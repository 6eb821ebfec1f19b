#pragma once
// The scene's fade, in real time (it runs while the game is paused): when it starts, the scene
// is covered and fades in. Callers find it with world().FindObjectOfType<FadeController>() and
// either call BeginFadeIn/BeginFadeOut or start a fade of their own on it:
//   fade->StartSequence(fade->BeginFade(0, 1, 0, 0.75f));
// A fade waits its delay (at least one frame), then skips the frame after that, whose frame
// time may be long, and moves the value towards its target by the real frame time over the
// duration. A newer fade replaces one that has not finished. When a scene change fails (no
// such scene) the scene stays, and its fade goes back to clear from where it is.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/flow/post_processing.hpp"

namespace game {

class FadeController : public engine::Component {
public:
    struct Constants {
        // A full change from clear to covered or back, in seconds.
        static constexpr float FadeSeconds = 0.75f;
    };

    // From covered to clear, and from clear to covered, over FadeSeconds, at once.
    void BeginFadeIn();
    void BeginFadeOut();
    // Sets the value at once and moves it to the target over `duration` seconds (for the whole
    // way from 0 to 1) after `delay` seconds, all in real time.
    engine::Sequence BeginFade(float value, float target, float delay, float duration);

    float fadeValue() const { return fadeValue_; }

    // Covers the scene and fades it in.
    void Start() override;
    void Update() override;

    // BeginFadeIn and BeginFadeOut are operations by name too (animation events).
    static void Reflect(engine::TypeBuilder<FadeController>& t) {
        t.Operation("BeginFadeIn", &FadeController::BeginFadeIn)
            .Operation("BeginFadeOut", &FadeController::BeginFadeOut);
    }

private:
    void SceneManager_LoadFailed(const std::string& sceneName);

    engine::Ref<PostProcessing> post;
    float fadeValue_ = 0;
    float fadeTarget = 0;
    float duration = Constants::FadeSeconds;
    bool started = false;
    bool firstFrame = false;
    int fadeNumber = 0;  // of the latest fade, so that an older one's wait does not start it
    engine::Subscription onLoadFailed;
};

}  // namespace game
