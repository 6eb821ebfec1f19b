#pragma once
// The loading screen: loads a scene (SceneName, or SceneLoadingHelper::NextSceneName when that
// is empty) in the background while a bar (the object "Progress") grows with the load and the
// comet's face (the image of the object "Face") changes when it is done, then switches to it.
// Every wait is in real time. The animator parameter "Done" of the loader turns true when the
// load is done (the content fades out from there). A name is used once: a load that fails
// (no such scene) leaves the screen as it is.

#include <memory>
#include <string>

#include "engine/content/scene_manager.hpp"
#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/svg_asset.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

class SceneLoader : public engine::Component {
public:
    struct Constants {
        // The bar's height at full progress, in canvas units.
        static constexpr float BarHeight = 75;
        // How fast the bar follows the load's progress: the share of the way a second.
        static constexpr float ProgressFollowRate = 4;
        // Seconds of real time: the loading face before the load starts, from the load being
        // done to the done face, and the done face before the new scene.
        static constexpr float LoadingFaceSeconds = 0.25f;
        static constexpr float DoneSeconds = 0.3f;
        static constexpr float DoneFaceSeconds = 1.3f;
    };

    std::string SceneName;
    engine::Svg LoadingFace;
    engine::Svg DoneFace;

    // Starts the load at once.
    void StartLoading();
    // The load running, null before it starts (or when the scene does not exist).
    const engine::AsyncSceneLoad* load() const { return loadingOperation.get(); }
    float displayedProgress() const { return progress; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<SceneLoader>& t) {
        t.Field("SceneName", &SceneLoader::SceneName)
            .Field("LoadingFace", &SceneLoader::LoadingFace)
            .Field("DoneFace", &SceneLoader::DoneFace)
            .Operation("StartLoading", &SceneLoader::StartLoading);
    }

private:
    void UpdateProgressDisplay();
    void ShowFace(const engine::Svg& art);
    engine::Sequence Load();

    engine::Ref<engine::RectTransform> progressIndicator;
    engine::Ref<engine::Image> face;
    std::shared_ptr<engine::AsyncSceneLoad> loadingOperation;
    bool isLoading = false;
    float progress = 0;
};

}  // namespace game
