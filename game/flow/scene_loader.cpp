/*
 * Runs the loading screen as one timed sequence beside a display that is refreshed each frame.
 * Update waits for a scene name and starts Load, which steps through the faces and the background
 * load and holds the switch back until the done face has had its time. The two meet in
 * loadingOperation, which Load sets and UpdateProgressDisplay reads.
 */
#include "game/flow/scene_loader.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "game/flow/scene_loading_helper.hpp"

namespace game {

ENGINE_COMPONENT(SceneLoader);

void SceneLoader::Start() {
    if (engine::GameObject* bar = world().Find("Progress"))
        progressIndicator = bar->GetComponent<engine::RectTransform>();
    if (engine::GameObject* image = world().Find("Face")) face = image->GetComponent<engine::Image>();
    progress = 0;
    UpdateProgressDisplay();
}

void SceneLoader::Update() {
    if (!isLoading) {
        // Looked up each frame until there is a name, so one that is set after the screen has
        // started still counts.
        if (SceneName.empty()) SceneName = SceneLoadingHelper::NextSceneName;
        if (!SceneName.empty()) StartLoading();
    }
    if (progressIndicator && loadingOperation) UpdateProgressDisplay();
}

void SceneLoader::StartLoading() {
    // Nothing sets this back, so Update does not try a refused load again every frame.
    isLoading = true;
    StartSequence(Load());
}

void SceneLoader::UpdateProgressDisplay() {
    // Each call closes a share of the gap: a frame of 0.05 s gives 0.2, so a bar at 0 with the
    // load at 0.5 moves to 0.1. The min keeps a frame longer than 0.25 s from going past the
    // load's progress.
    if (loadingOperation)
        progress = std::lerp(progress, loadingOperation->progress(),
                             std::min(1.0f, time().unscaledDeltaTime() * Constants::ProgressFollowRate));
    else
        progress = 0;
    if (progressIndicator)
        progressIndicator->SetHeight(std::clamp(progress, 0.0f, 1.0f) * Constants::BarHeight);
}

void SceneLoader::ShowFace(const engine::Svg& art) {
    if (face) face->Art = art;
}

engine::Sequence SceneLoader::Load() {
    ShowFace(LoadingFace);
    co_await engine::RealSeconds(Constants::LoadingFaceSeconds);
    loadingOperation = engine::Scenes(world()).LoadSceneAsync(SceneName);
    if (!loadingOperation) co_return;  // no such scene: logged, and the screen stays
    // Must come before the waits below, or the new scene could take over before the done face has
    // been shown.
    loadingOperation->allowSceneActivation = false;
    // Waits for WorkProgress and not for isDone, since the load is not yet allowed to activate its
    // scene.
    co_await engine::Until(
        [this] { return loadingOperation->progress() >= engine::SceneManager::WorkProgress; });

    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Done", true);
    UpdateProgressDisplay();
    co_await engine::RealSeconds(Constants::DoneSeconds);

    ShowFace(DoneFace);
    UpdateProgressDisplay();
    co_await engine::RealSeconds(Constants::DoneFaceSeconds);

    // The new scene replaces this one, and becomes the active scene, as it is built.
    loadingOperation->allowSceneActivation = true;
    co_await engine::Until([this] { return loadingOperation->isDone(); });
}

}  // namespace game
