/*
 * Fills and shows the course-clear panel and plays its star sequence. Start keeps the course, the
 * turn state, the player's audio source and the stars already saved; a dialog announcement then
 * either hides the panel or fills it in and starts ShowStars. That sequence draws the earlier
 * stars first and afterwards stamps in those the turn state reports for this play, matching slots
 * to stars by the slots' names.
 */
#include "game/hud/course_clear_menu.hpp"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/course/second_star_icon.hpp"
#include "game/persistence/save_state.hpp"
#include "game/persistence/text_asset_manager.hpp"

namespace game {

ENGINE_COMPONENT(CourseClearMenu);

void CourseClearMenu::Reflect(engine::TypeBuilder<CourseClearMenu>& t) {
    t.Field("EmptyStar", &CourseClearMenu::EmptyStar)
        .Field("FilledStar", &CourseClearMenu::FilledStar)
        .Field("CandyIcon", &CourseClearMenu::CandyIcon)
        .Field("SuitcaseIcon", &CourseClearMenu::SuitcaseIcon)
        .Field("AstronautIcon", &CourseClearMenu::AstronautIcon)
        .Field("RaceIcon", &CourseClearMenu::RaceIcon)
        .Field("SatelliteIcon", &CourseClearMenu::SatelliteIcon)
        .Field("OldStarColor", &CourseClearMenu::OldStarColor)
        .Field("NewStarColor", &CourseClearMenu::NewStarColor)
        .Field("SecondStarIcon", &CourseClearMenu::SecondStarIcon)
        .Field("StarEffects", &CourseClearMenu::StarEffects)
        .Field("StarSounds", &CourseClearMenu::StarSounds);
}

namespace {
// The flag of the star a slot shows, by the slot's name.
std::optional<Achievements> FlagOf(std::string_view slot) {
    if (slot == "1") return Achievements::Star_CourseClear;
    if (slot == "2") return Achievements::Star_Collectibles;
    if (slot == "3") return Achievements::Star_TimeLimit;
    return std::nullopt;
}

// A slot with a name other than 1, 2 or 3 holds no star, so ShowStars draws it empty and passes
// over it when stamping.
bool Holds(Achievements achievements, std::string_view slot) {
    std::optional<Achievements> flag = FlagOf(slot);
    return flag && (achievements & *flag) != Achievements::Nothing;
}

engine::Image* StarImage(const engine::Transform& slot) {
    engine::Transform* star = slot.Find("Star");
    return star ? star->gameObject().GetComponent<engine::Image>() : nullptr;
}

void SetText(engine::Transform& panel, const char* child, const std::string& text) {
    if (engine::Transform* t = panel.Find(child))
        if (auto* label = t->gameObject().GetComponent<engine::Text>()) label->SetText(text);
}
}  // namespace

void CourseClearMenu::Start() {
    course = world().FindObjectOfType<CourseProperties>();
    // Read here and not when the dialog opens: InGameMenu unlocks this play's stars before it
    // announces the dialog, so a later read would show them as old stars from the start. Without a
    // course or a save state no star counts as old.
    if (course && SaveState::Current)
        previouslyEarned = SaveState::Current->GetAchievements(course->CourseId());
    state = world().FindObjectOfType<InGameStateManager>();
    if (engine::GameObject* player = world().FindWithTag("Player"))
        playerAudio = player->GetComponent<engine::AudioSource>();
    onModalDialogOpened = GlobalEvents::OnModalDialogOpened.SubscribeScoped(
        this, &CourseClearMenu::GlobalEvents_OnModalDialogOpened);
}

void CourseClearMenu::GlobalEvents_OnModalDialogOpened(ModalDialogType dialog) {
    if (dialog != ModalDialogType::CourseClear) {
        isOpen = false;
        // Hidden by a scale of 0; the object stays active, and the next course-clear announcement
        // scales it back to 1.
        transform().SetLocalScale(0);
        return;
    }
    isOpen = true;
    // Candy stands in when the scene has no course properties, as in InGameMenu::RecordStars, so
    // the stars shown and the stars saved are worked out for the same kind.
    StarOptions secondStar = course ? course->SecondStar : StarOptions::Candy;
    if (SecondStarIcon) SecondStarIcon->Art = IconOf(secondStar);
    ShowTitles();
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalScale(1);
    StartSequence(ShowStars(secondStar));
}

const engine::Svg& CourseClearMenu::IconOf(StarOptions secondStar) const {
    return IconOfSecondStar(secondStar, CandyIcon, SuitcaseIcon, AstronautIcon, RaceIcon, SatelliteIcon);
}

void CourseClearMenu::ShowTitles() {
    auto* texts = world().FindObjectOfType<TextAssetManager>();
    if (!texts) return;
    SetText(transform(), "Title", texts->GetString("course_clear"));
    if (course && !course->CourseId().empty())
        SetText(transform(), "Course Name",
                texts->GetCourseName(course->ChapterNumber(), course->CourseNumber()));
}

engine::Sequence CourseClearMenu::ShowStars(StarOptions secondStar) {
    engine::Transform* stars = transform().Find("Stars");
    if (!stars) co_return;
    const std::vector<engine::Transform*> slots = stars->children();
    // Without a turn state only the course-clear star is shown, since the dialog itself stands for
    // a clear.
    const Achievements earned = state ? state->EarnedStars(secondStar) : Achievements::Star_CourseClear;
    int starCount = 0;
    for (engine::Transform* slot : slots) {
        const std::string& name = slot->gameObject().name();
        // Counted before the image check, because the stamping loop plays a sound for a held slot
        // even if it has no image to fill.
        if (Holds(earned, name)) ++starCount;
        engine::Image* image = StarImage(*slot);
        if (!image) continue;
        if (Holds(previouslyEarned, name)) {
            image->Art = FilledStar;
            image->SetColor(OldStarColor);
        } else {
            image->Art = EmptyStar;
        }
    }
    co_await engine::RealSeconds(Constants::FirstStarDelay);

    // Starts so far into the list that the last star takes the third sound: one star plays index
    // 2, two stars play 1 and 2, three play 0, 1 and 2.
    int soundIndex = 3 - starCount;
    for (engine::Transform* slot : slots) {
        if (!Holds(earned, slot->gameObject().name())) continue;
        co_await engine::RealSeconds(Constants::StarSoundDelay);
        // With fewer than three sounds the stars past the end of the list are stamped silently,
        // after the same waits.
        if (soundIndex >= 0 && soundIndex < static_cast<int>(StarSounds.size())) {
            if (playerAudio) playerAudio->PlayOneShot(StarSounds[static_cast<size_t>(soundIndex)]);
            ++soundIndex;
        }
        co_await engine::RealSeconds(Constants::StarStampDelay);
        if (engine::Image* image = StarImage(*slot)) {
            image->Art = FilledStar;
            image->SetColor(NewStarColor);
        }
        for (const engine::Template& effect : StarEffects)
            if (effect)
                engine::Instantiate(world(), *effect, slot->position(), engine::Quat(1, 0, 0, 0), slot);
    }
    // With three stars the stamp lands 1 + 3 x 0.75 + 0.5 = 3.75 seconds after the sequence began,
    // with one star after 2.25.
    co_await engine::RealSeconds(Constants::StampDelay);

    engine::Transform* graphic = transform().Find("Stamp/Graphic");
    if (!graphic) co_return;
    if (auto* animator = graphic->gameObject().GetComponent<engine::Animator>()) animator->Play("Stamp");
    co_await engine::RealSeconds(Constants::StampSoundDelay);
    if (auto* sound = graphic->gameObject().GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace game
