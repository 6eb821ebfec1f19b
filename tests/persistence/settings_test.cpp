// Settings: defaults, the saved bytes, the display modes and the boot step, the one live
// instance.

#include <gtest/gtest.h>

#include "engine/platform/platform.hpp"
#include "game/persistence/settings_boot_loader.hpp"
#include "persistence/settings_fixture.hpp"

namespace {

using game::Settings;
using nlohmann::json;

class SettingsTest : public ::testing::Test, public testing_support::SettingsFixture {
protected:
    engine::Display& display() { return t.world.platform().display(); }
};

// With no file the defaults stand, full screen included. Once a file is there, a missing
// Fullscreen key reads as false, while the volumes keep their defaults.
TEST_F(SettingsTest, AMissingFileMeansFullScreenButAMissingKeyMeansAWindow) {
    struct Case {
        const char* file;  // null: none
        const char* language;
        bool fullscreen;
    };
    for (const Case& c : {Case{nullptr, "en", true}, Case{R"({"CurrentLanguage":"zh-s"})", "zh-s", false}}) {
        // A fixture for each case, so the first Settings is gone before the second is built and
        // does not make it a copy.
        testing_support::SettingsFixture f;
        if (c.file) f.folder.Write("settings.json", c.file);
        Settings& settings = f.CreateSettings({"lang/en.json", "lang/zh-s.json"});
        EXPECT_EQ(settings.CurrentLanguage, c.language);
        EXPECT_EQ(settings.MusicVolume, 0.5f);
        EXPECT_EQ(settings.SfxVolume, 1.0f);
        EXPECT_EQ(settings.Fullscreen, c.fullscreen);
        EXPECT_EQ(f.t.world.platform().display().fullscreen(), c.fullscreen);
        EXPECT_EQ(f.log.Contains("Settings loaded."), c.file != nullptr);
    }
}

TEST_F(SettingsTest, SavingAfterAFirstStartWritesTheDefaultsOnOneLine) {
    CreateSettings().Save();
    // The font and language references are written along with the player's choices, so they are
    // part of the fixed bytes.
    EXPECT_EQ(folder.Read("settings.json"),
              R"({"DefaultFont":"fonts/comfortaa.json","TraditionalChineseFont":"fonts/noto_sans_tc.json",)"
              R"("SimplifiedChineseFont":"fonts/noto_sans_sc.json","LanguageFiles":"Languages",)"
              R"("CurrentLanguage":"en","MusicVolume":0.5,"SfxVolume":1.0,"Fullscreen":true})");
    EXPECT_TRUE(log.Contains("Settings saved."));
}

TEST_F(SettingsTest, ReadsItsOwnFileBack) {
    Settings& settings = CreateSettings({"lang/en.json", "lang/de.json"});
    settings.CurrentLanguage = "de";
    settings.MusicVolume = 0.7f;
    settings.SfxVolume = 0.25f;
    settings.Fullscreen = false;
    settings.Save();
    // The old instance must be gone before the next is created, or the new one would remove itself
    // as a copy. Destroying takes effect with the frame that follows.
    t.world.Destroy(settings);
    t.Frames(1);
    Settings& loaded = CreateSettings({"lang/en.json", "lang/de.json"});
    EXPECT_EQ(loaded.CurrentLanguage, "de");
    EXPECT_EQ(loaded.MusicVolume, 0.7f);
    EXPECT_EQ(loaded.SfxVolume, 0.25f);
    EXPECT_FALSE(loaded.Fullscreen);
}

TEST_F(SettingsTest, ACopyOrOneWithoutLanguageFilesRemovesItselfAndChangesNothing) {
    folder.Write("settings.json", R"({"CurrentLanguage":"de","Fullscreen":false})");
    // Without language files the component gives up before reading the file or becoming the
    // current instance.
    engine::GameObject& orphan = t.Build({{"components", {{{"type", "Settings"}}}}});
    EXPECT_FALSE(Settings::Current);
    EXPECT_FALSE(log.Contains("Settings loaded."));
    Settings& first = CreateSettings({"lang/en.json", "lang/de.json"});
    // The file now differs from what the first instance loaded, so a copy that read it or applied
    // its display mode would be noticed below.
    folder.Write("settings.json", R"({"CurrentLanguage":"fr","Fullscreen":true})");
    engine::GameObject& copy = t.Build(testing_support::PersistenceObject({"lang/fr.json"}));
    t.Frames(1);
    EXPECT_EQ(copy.GetComponent<Settings>(), nullptr);
    EXPECT_EQ(orphan.GetComponent<Settings>(), nullptr);
    EXPECT_EQ(Settings::Current.get(), &first);
    EXPECT_EQ(first.CurrentLanguage, "de");
    EXPECT_EQ(first.Languages().size(), 2u);
    EXPECT_FALSE(display().fullscreen());
}

struct ViewMode {
    const char* name;
    engine::Size native;
    bool fullScreen;
    bool noAutoRes;
    engine::Size size;
};

class ViewModeTest : public ::testing::TestWithParam<ViewMode> {};

TEST_P(ViewModeTest, SetsTheResolutionUnlessToldNotTo) {
    const ViewMode& p = GetParam();
    engine::Platform platform;
    platform.display().SetNativeSize(p.native);
    // Starts in the opposite mode, so the mode check can't pass by chance. 1280 by 720 is none of
    // the sizes the function would choose here, so it marks an untouched resolution.
    platform.display().SetResolution(1280, 720, !p.fullScreen);
    // The argument holds back only the resolution; the switch between window and full screen still
    // happens.
    if (p.noAutoRes) platform.SetArguments({"--headless", "+noautores"});
    Settings::ChangeViewMode(platform, p.fullScreen);
    EXPECT_EQ(platform.display().size(), p.size);
    EXPECT_EQ(platform.display().fullscreen(), p.fullScreen);
}

// Full screen takes the native size and a window half of it, rounded down: 1365 x 767 gives 682 x
// 383.
INSTANTIATE_TEST_SUITE_P(
    Modes, ViewModeTest,
    ::testing::Values(ViewMode{"full_screen", {1920, 1080}, true, false, {1920, 1080}},
                      ViewMode{"window_1080p", {1920, 1080}, false, false, {960, 540}},
                      ViewMode{"window_1366x768", {1366, 768}, false, false, {683, 384}},
                      ViewMode{"window_odd", {1365, 767}, false, false, {682, 383}},
                      ViewMode{"noautores_window", {1920, 1080}, false, true, {1280, 720}},
                      ViewMode{"noautores_full_screen", {1920, 1080}, true, true, {1280, 720}}),
    [](const auto& info) { return std::string(info.param.name); });

// A platform, an optional settings file, and the display expected after the boot step.
struct Boot {
    const char* name;
    bool desktop;
    const char* file;  // null: none
    engine::Size size;
    bool fullscreen;
};

class BootTest : public ::testing::TestWithParam<Boot> {};

TEST_P(BootTest, SetsTheDisplayOnceFromTheFileOnDesktopsOnly) {
    const Boot& p = GetParam();
    testing_support::TempDataFolder folder;
    if (p.file) folder.Write("settings.json", p.file);
    testing_support::TestWorld t;
    t.world.platform().SetKind(p.desktop ? engine::PlatformKind::Desktop : engine::PlatformKind::Android);
    // A known windowed start, so the cases that must leave the display alone can be told from
    // those that set it.
    t.world.platform().display().SetResolution(1280, 720, false);
    // Works from the file alone: no Settings component exists in this world.
    game::SettingsBootLoader::LoadDisplaySettings(t.world);
    EXPECT_EQ(t.world.platform().display().size(), p.size);
    EXPECT_EQ(t.world.platform().display().fullscreen(), p.fullscreen);
}

// The phone ignores its file. On a desktop, a readable file without the key means a window of half
// the native size, but a Fullscreen of 1 is not a boolean and makes the file unreadable, so the
// display stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Platforms, BootTest,
    ::testing::Values(
        Boot{"phone_always_native_full_screen", false, R"({"Fullscreen":false})", {1920, 1080}, true},
        Boot{"desktop_without_a_file_keeps_the_display", true, nullptr, {1280, 720}, false},
        Boot{"desktop_full_screen", true, R"({"Fullscreen":true})", {1920, 1080}, true},
        Boot{"desktop_missing_key_is_a_window", true, R"({"MusicVolume":1})", {960, 540}, false},
        Boot{"desktop_unreadable_keeps_the_display", true, R"({"Fullscreen":1})", {1280, 720}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
