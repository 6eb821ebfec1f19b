// The main menu: the language button's order, the title in each language, the effects preview
// limited to one every 0.3 s of real time, the settings saved only as their panel closes, and
// "Menu" closing a panel before it quits; the start's way to the course selection.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/menus/main_menu.hpp"
#include "game/persistence/settings.hpp"
#include "support/param_name.hpp"
#include "support/temp_data_folder.hpp"
#include "support/test_world.hpp"

namespace {

using game::MainMenu;
using game::Settings;
using nlohmann::json;

// Frames of exactly 1/64 s, so that real time adds up without rounding.
constexpr float kFrame = 1.0f / 64;

// One case: the code in use and the code that the next press should give.
struct NextLanguageCase {
    const char* current;
    const char* next;
};

class NextLanguageTest : public ::testing::TestWithParam<NextLanguageCase> {};

// Looks the current code up in the list and steps one on. "en" at index 0 gives "zh-s", "zh-t" at
// the last index wraps to "en", and "xx", which is not in the list, gives the first entry.
TEST_P(NextLanguageTest, FollowsTheLoadedOrderAndWraps) {
    const std::vector<std::string> codes = {"en", "zh-s", "zh-t"};
    EXPECT_EQ(MainMenu::NextLanguage(codes, GetParam().current), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Cases, NextLanguageTest,
                         ::testing::Values(NextLanguageCase{"en", "zh-s"}, NextLanguageCase{"zh-s", "zh-t"},
                                           NextLanguageCase{"zh-t", "en"}, NextLanguageCase{"xx", "en"},
                                           NextLanguageCase{"", "en"}),
                         [](const auto& info) {
                             // GoogleTest wants the case names of a suite to differ, so a new case
                             // needs a current code not used above.
                             return testing_support::ParamName(std::string("from_") + info.param.current);
                         });

// Without codes there is no first entry to wrap or fall back to, even though a current code is
// given.
TEST(NextLanguage, OfNoLanguagesIsNone) {
    EXPECT_EQ(MainMenu::NextLanguage({}, "en"), "");
}

// The persistence of three languages, en, zh-s and zh-t, and a menu with its labels and title.
class MainMenuLanguagesTest : public ::testing::Test {
protected:
    // The persistence object is built before the menu, so the languages exist when the menu's
    // components are created. The order of LanguageFiles is the order in which the button cycles.
    MainMenuLanguagesTest() {
        t.Build(json::parse(R"({"name": "Persistence", "id": "p",
          "components": [{"type": "Settings", "LanguageFiles": {"ref": "p", "path": "LanguageFiles"}}],
          "children": [{"name": "LanguageFiles", "components": [{"type": "SupportedLanguages",
            "DefaultFont": "fonts/comfortaa.json", "TraditionalChineseFont": "fonts/noto_sans_tc.json",
            "SimplifiedChineseFont": "fonts/noto_sans_sc.json",
            "DefaultTitle": "art/menus/title_default.svg", "SimplifiedChineseTitle": "art/menus/title_zh_s.svg",
            "TraditionalChineseTitle": "art/menus/title_zh_t.svg",
            "LanguageFiles": ["lang/en.json", "lang/zh-s.json", "lang/zh-t.json"]}]}]})"));
        // Only the title, the heading, the language name and its button are wired up. Sliders,
        // toggles and the preview sound are left out, so tests on this fixture keep to switching
        // languages.
        menu = t.Build(json::parse(R"({"name": "Menu", "id": "m",
          "components": [{"type": "TextAssetManager"},
            {"type": "MainMenu", "Title": {"ref": "m", "path": "Title"}, "SettingsTitle": {"ref": "m", "path": "Heading"},
             "CurrentLanguage": {"ref": "m", "path": "Language/Name"}, "LanguageButton": {"ref": "m", "path": "Language"}}],
          "children": [
            {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
            {"name": "Heading", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Language", "components": [{"type": "RectTransform"}, {"type": "Button"}],
             "children": [{"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})"))
                   .GetComponent<MainMenu>();
        // One frame runs before the test body, which expects the title and the language name to be
        // filled in before any press.
        t.Frames(1);
    }

    std::string TitleArt() const {
        const auto* title = menu->Title.get();
        return title->Art ? title->Art->path : "<none>";
    }
    // The path starts at the menu's own object, as in "Language/Name", and must lead to an object
    // with a Text.
    std::string Label(const char* path) const {
        return menu->transform().Find(path)->gameObject().GetComponent<engine::Text>()->String;
    }

    // Declared before the world, so it is created first and destroyed last: the world lives
    // entirely within the folder's lifetime.
    testing_support::TempDataFolder folder;
    testing_support::TestWorld t;
    // Set by the constructor to a component of an object in the world, so it is of use only as
    // long as that world.
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuLanguagesTest, TheLanguageButtonCyclesTheLoadedLanguagesWithTheirTitlesAndLabels) {
    struct Step {
        const char* language;
        const char* name;
        const char* heading;
        const char* title;
    };
    // What each press should show, starting from English: the file order shifted by one, so the
    // third press proves the wrap back to "en".
    const Step steps[] = {{"zh-s", "简体中文", "设置", "art/menus/title_zh_s.svg"},
                          {"zh-t", "繁體中文", "設定", "art/menus/title_zh_t.svg"},
                          {"en", "English", "Settings", "art/menus/title_default.svg"}};
    EXPECT_EQ(TitleArt(), "art/menus/title_default.svg");
    EXPECT_EQ(Label("Language/Name"), "English");
    for (const Step& step : steps) {
        // Calls the handler directly and runs no frame afterwards, so the setting, both labels and
        // the title must all have changed by the time the call returns.
        menu->ToggleLanguage();
        EXPECT_EQ(Settings::Current->CurrentLanguage, step.language);
        EXPECT_EQ(Label("Language/Name"), step.name);
        EXPECT_EQ(Label("Heading"), step.heading);
        EXPECT_EQ(TitleArt(), step.title);
        EXPECT_TRUE(menu->LanguageButton->interactable());
    }
    // The choice is saved with the other settings, as the panel closes.
    EXPECT_EQ(folder.Read("settings.json"), "<none>");
}

// The same fallback as for "xx" in the cases above, here taken through the menu and the live
// settings.
TEST_F(MainMenuLanguagesTest, AnUnknownCurrentLanguageGoesToTheFirst) {
    Settings::Current->CurrentLanguage = "xx";
    menu->ToggleLanguage();
    EXPECT_EQ(Settings::Current->CurrentLanguage, "en");
}

// The game's main menu scene.
class MainMenuSceneTest : public ::testing::Test {
protected:
    // The volume is static and outlasts the world. A test that leaves it at 0.9 would otherwise
    // pass that on to the next one in the process.
    ~MainMenuSceneTest() override { engine::AudioListener::volume = 1; }

    // A test that needs certain settings writes settings.json before this call, since the controls
    // are checked right after it.
    MainMenu& Load() {
        engine::Scenes(t.world).LoadSceneNow("Scene-MainMenu");
        t.Frames(1, kFrame);
        return *t.world.FindObjectOfType<MainMenu>();
    }
    // Presses a button ("Object" or "Object/Child") as a click does: its authored actions run.
    void Click(const std::string& path) {
        // Splits at the first slash: "Settings Panel/Close" finds "Settings Panel" in the world,
        // then "Close" below it. Without a slash the whole text is the object's name.
        size_t slash = path.find('/');
        engine::GameObject* object = t.world.Find(path.substr(0, slash));
        // A failed ASSERT returns from this helper only; the calling test goes on, with the
        // failure recorded.
        ASSERT_NE(object, nullptr) << path;
        if (slash != std::string::npos)
            object = &object->transform().Find(path.substr(slash + 1))->gameObject();
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_TRUE(button && button->interactable()) << path;
        // Runs the button's actions without a pointer, so whether something covers the button on
        // screen plays no part here.
        engine::InvokeAll(button->OnClick);
        t.Frames(1, kFrame);
    }
    void ReleaseMenu() { t.PressAndRelease("Menu", kFrame); }
    void Seconds(double seconds) {
        // Measured in unscaled time, so it also ends while the time scale is 0. The 1e-9 keeps a
        // rounding error from adding a frame: 0.5 s is 32 frames of 1/64 s.
        double end = t.world.time().unscaledTime() + seconds - 1e-9;
        while (t.world.time().unscaledTime() < end)
            t.Frames(1, kFrame);
    }
    // The state follows a panel's opening or closing with a delay, so tests let some time pass
    // before they compare it.
    std::string State() const {
        return std::string(
            t.world.FindObjectOfType<MainMenu>()->GetComponent<engine::Animator>()->currentState());
    }
    json SavedSettings() const { return json::parse(folder.Read("settings.json")); }

    testing_support::TempDataFolder folder;
    testing_support::TestWorld t;
};

struct TitleCase {
    const char* language;
    const char* art;
};

// Takes the parameter through WithParamInterface because the scene fixture already derives from
// ::testing::Test, and TestWithParam would bring in a second copy of that base.
class MainMenuTitleTest : public MainMenuSceneTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(MainMenuTitleTest, ShowsTheTitleOfTheSavedLanguage) {
    folder.Write("settings.json", json{{"CurrentLanguage", GetParam().language}}.dump());
    MainMenu& menu = Load();
    EXPECT_EQ(menu.Title->Art->path, GetParam().art);
}

// "ru" stands for a language without a title of its own, which shares the default art with "en".
INSTANTIATE_TEST_SUITE_P(Cases, MainMenuTitleTest,
                         ::testing::Values(TitleCase{"en", "art/menus/title_default.svg"},
                                           TitleCase{"ru", "art/menus/title_default.svg"},
                                           TitleCase{"zh-s", "art/menus/title_zh_s.svg"},
                                           TitleCase{"zh-t", "art/menus/title_zh_t.svg"}),
                         [](const auto& info) { return testing_support::ParamName(info.param.language); });

TEST_F(MainMenuSceneTest, StartsWithTheControlsShowingTheSettingsWithoutApplyingThem) {
    // The two volumes differ so that swapped sliders would show, and Fullscreen is false so that
    // the windowed option has to be the one switched on.
    folder.Write("settings.json",
                 R"({"CurrentLanguage": "de", "MusicVolume": 0.25, "SfxVolume": 0.75, "Fullscreen": false})");
    MainMenu& menu = Load();
    EXPECT_FLOAT_EQ(menu.MusicSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(menu.SfxSlider->value(), 0.75f);
    EXPECT_FALSE(menu.FullscreenOption->isOn());
    EXPECT_TRUE(menu.WindowedOption->isOn());
    EXPECT_EQ(menu.CurrentLanguage->String, "Deutsch");
    EXPECT_EQ(menu.SettingsTitle->String, "Einstellungen");
    // Setting the sliders from the file must not count as a player's change, which would start the
    // preview.
    EXPECT_FALSE(menu.GetComponentInChildren<engine::AudioSource>()->IsPlaying());
    EXPECT_EQ(State(), "Title");
}

TEST_F(MainMenuSceneTest, TheEffectsPreviewPlaysAtMostEveryThirdOfASecondOfRealTime) {
    MainMenu& menu = Load();
    auto* preview = menu.GetComponentInChildren<engine::AudioSource>();
    // Dragging with the panel closed changes the volume without a preview.
    menu.SfxVolumeChanged(0.9f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.9f);
    EXPECT_FALSE(preview->IsPlaying());

    Click("Settings Button");
    // Game time stands still: the limit counts real time.
    t.world.time().SetTimeScale(0);
    std::vector<double> previews;
    // Holds the value from before the drag, so the first preview counts as a change too.
    double last = menu.lastPreview();
    for (int frame = 0; frame < 64; ++frame) {
        // The volume rises by 0.005 each frame, so every call brings a new value.
        menu.SfxVolumeChanged(0.5f + 0.005f * static_cast<float>(frame));
        if (menu.lastPreview() != last) previews.push_back(last = menu.lastPreview());
        t.Frames(1, kFrame);
    }
    // One second of a continuous drag: a preview at once, then one every 0.3 s and a frame.
    ASSERT_EQ(previews.size(), 4u);
    // 0.3 s is 19.2 frames, so the next preview falls on the 20th, 0.3125 s later. Over 64 frames
    // that makes previews at frames 0, 20, 40 and 60.
    for (size_t i = 1; i < previews.size(); ++i) {
        EXPECT_GT(previews[i] - previews[i - 1], MainMenu::Constants::SfxPreviewInterval);
        EXPECT_LE(previews[i] - previews[i - 1], MainMenu::Constants::SfxPreviewInterval + kFrame + 1e-9);
    }
    EXPECT_TRUE(preview->IsPlaying());
    // The limit holds back the sound, not the setting: the last value, 0.5 + 0.005 * 63 = 0.815,
    // is stored although no preview played on that frame.
    EXPECT_FLOAT_EQ(Settings::Current->SfxVolume, 0.5f + 0.005f * 63);
}

enum class CloseBy { Menu, Control };

class MainMenuSettingsCloseTest : public MainMenuSceneTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(MainMenuSettingsCloseTest, SavesTheSettingsOnlyAsThePanelCloses) {
    MainMenu& menu = Load();
    Click("Settings Button");
    EXPECT_TRUE(menu.settingsIsOpen());
    // While a panel is open the title view's buttons are disabled, so Click would fail on them.
    EXPECT_FALSE(t.world.Find("Settings Button")->GetComponent<engine::Button>()->interactable());
    menu.MusicSlider->SetValue(0.2f);
    menu.SfxSlider->SetValue(0.4f);
    Click("Language Button");
    // The title view's labels follow the language at once.
    EXPECT_EQ(t.world.Find("Settings Button")
                  ->transform()
                  .Find("Label")
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->String,
              "Einstellungen");
    // Leaves a second for the panel's animation and for any save made on change to reach the disk;
    // the file must still be absent.
    Seconds(1);
    EXPECT_EQ(folder.Read("settings.json"), "<none>");
    EXPECT_EQ(State(), "Settings");

    if (GetParam() == CloseBy::Menu)
        ReleaseMenu();
    else
        Click("Settings Panel/Close");
    EXPECT_FALSE(menu.settingsIsOpen());
    json saved = SavedSettings();
    EXPECT_FLOAT_EQ(saved["MusicVolume"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(saved["SfxVolume"].get<float>(), 0.4f);
    EXPECT_EQ(saved["CurrentLanguage"], "de");
    // The "Menu" that closes the panel must not be taken as a request to quit as well.
    EXPECT_FALSE(t.world.platform().quitRequested());
    // The open flag drops at once, but the animator needs this time to get back to "Title".
    Seconds(0.5);
    EXPECT_EQ(State(), "Title");
    EXPECT_TRUE(t.world.Find("Settings Button")->GetComponent<engine::Button>()->interactable());
}

INSTANTIATE_TEST_SUITE_P(Cases, MainMenuSettingsCloseTest, ::testing::Values(CloseBy::Menu, CloseBy::Control),
                         [](const auto& info) { return info.param == CloseBy::Menu ? "Menu" : "Control"; });

TEST_F(MainMenuSceneTest, MenuClosesAnOpenPanelBeforeItQuits) {
    MainMenu& menu = Load();
    Click("About Button");
    EXPECT_TRUE(menu.aboutIsOpen());
    Seconds(0.5);
    EXPECT_EQ(State(), "About");
    // Captures from before the first release up to the end, so it covers both the closing and the
    // quitting.
    engine::LogCapture log;
    ReleaseMenu();
    EXPECT_FALSE(menu.aboutIsOpen());
    EXPECT_FALSE(t.world.platform().quitRequested());
    // The button works again as soon as the panel is closed, before the animation has ended.
    EXPECT_TRUE(t.world.Find("About Button")->GetComponent<engine::Button>()->interactable());
    Seconds(0.5);
    EXPECT_EQ(State(), "Title");
    // Leaving the about panel saves nothing.
    EXPECT_EQ(folder.Read("settings.json"), "<none>");

    ReleaseMenu();
    EXPECT_TRUE(t.world.platform().quitRequested());
    EXPECT_TRUE(log.Contains("Exiting app"));
}

TEST_F(MainMenuSceneTest, StartFadesOutAndLoadsTheCourseSelectionASecondLater) {
    Load();
    double started = t.world.time().unscaledTime();
    Click("Start Button");
    // The second click comes a frame later, during the fade. The button must still be interactable
    // then, and the course selection must still load on time.
    Click("Start Button");
    // Gives up after 3 s, so a scene that never loads fails the checks below instead of hanging
    // the test.
    while (engine::Scenes(t.world).activeSceneName() != "Scene-CourseSelect" &&
           t.world.time().unscaledTime() < started + 3)
        t.Frames(1, kFrame);
    EXPECT_EQ(engine::Scenes(t.world).activeSceneName(), "Scene-CourseSelect");
    EXPECT_GE(t.world.time().unscaledTime() - started, MainMenu::Constants::StartGameDelay);
    // The 0.1 s leaves room for about six frames, covering the clicks' own frames and the load.
    EXPECT_LT(t.world.time().unscaledTime() - started, MainMenu::Constants::StartGameDelay + 0.1);
}

}  // namespace
