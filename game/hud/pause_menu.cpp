#include "game/hud/pause_menu.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/course_properties.hpp"
#include "game/persistence/text_asset_manager.hpp"

namespace game {

ENGINE_COMPONENT(PauseMenu);

void PauseMenu::Start() {
    const auto* course = world().FindObjectOfType<CourseProperties>();
    const auto* texts = world().FindObjectOfType<TextAssetManager>();
    engine::Transform* title = transform().Find("Title");
    if (auto* label = title ? title->gameObject().GetComponent<engine::Text>() : nullptr) {
        if (course && !course->CourseId().empty()) {
            if (texts) label->SetText(texts->GetCourseName(course->ChapterNumber(), course->CourseNumber()));
        } else {
            label->SetText(Constants::TestTitle);
        }
    }
    onModalDialogOpened =
        GlobalEvents::OnModalDialogOpened.SubscribeScoped(this, &PauseMenu::GlobalEvents_OnModalDialogOpened);
}

void PauseMenu::GlobalEvents_OnModalDialogOpened(ModalDialogType dialog) {
    if (dialog != ModalDialogType::GamePaused) {
        transform().SetLocalScale(0);
        return;
    }
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalScale(1);
}

}  // namespace game
