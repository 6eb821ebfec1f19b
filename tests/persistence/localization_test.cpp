// Language loading and its errors, switching languages and fonts, and text lookups.

#include <gtest/gtest.h>

#include "game/persistence/text_asset_manager.hpp"
#include "persistence/settings_fixture.hpp"

namespace {

using engine::LogLevel;
using game::Settings;
using game::TextAssetManager;

// Exercises Settings, which holds the loaded languages and the current code, and TextAssetManager,
// which turns keys into texts. Resource() wraps a string as a text asset, so LoadLanguages can be
// fed broken input without files on disk. Most tests create the Settings, clear the log, act, and
// then compare results and whole lists of messages; without the clearing, what creation logged
// would upset the exact comparisons. FakeText gives the font test a component that remembers the
// font it was last handed.
std::shared_ptr<const engine::TextAsset> Resource(std::string name, std::string text) {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = std::move(name);
    asset->text = std::move(text);
    return asset;
}

// A text with no drawing behind it. Its font is null until SetFont is called, which the font test
// uses as a case of its own.
class FakeText : public engine::Component, public engine::FontTarget {
public:
    const engine::Font& font() const override { return font_; }
    void SetFont(engine::Font font) override { font_ = std::move(font); }

private:
    engine::Font font_;
};

class LocalizationTest : public ::testing::Test, public testing_support::SettingsFixture {
protected:
    // Builds a new object with a new manager on each call, so a test that needs the same manager
    // twice keeps the reference.
    TextAssetManager& Manager() {
        return *t.Build({{"name", "Systems"}, {"components", {{{"type", "TextAssetManager"}}}}})
                    .GetComponent<TextAssetManager>();
    }
};

TEST_F(LocalizationTest, LoadsValidResourcesInOrderAndNamesEachBadOne) {
    Settings& settings = CreateSettings({});
    log.Clear();
    // One null entry and seven resources. The null entry is counted in the "Scanning 8" message
    // but adds no error.
    settings.LoadLanguages({
        nullptr,
        Resource("english", R"({"language":"en","settings":"Settings","course_clear":"Clear"})"),
        Resource("binary", "{\"language\":\"xx\",\"a\":\"\xff\"}"),
        Resource("nameless", R"({"settings":"Réglages"})"),
        Resource("broken", R"({"language":"fr",)"),
        Resource("list", R"(["language"])"),
        Resource("german", R"({"language":"de","course_clear":"Geschafft","extra":1})"),
        Resource("english_again", R"({"language":"en","settings":"Other"})"),
    });
    std::vector<std::string> codes;
    for (const auto& [code, language] : settings.Languages())
        codes.push_back(code);
    // "de" is loaded although it lacks a key that "en" has; the other five named below are refused
    // or, for the second "en", ignored.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{"Scanning 8 text files", "Succesfully loaded 2 languages"}));
    // Errors come in the order of the resources. The text of "broken" is 17 bytes long, so the
    // parser fails at byte 18, one past its end. "german" is reported for the key it lacks, but
    // not for its additional key "extra".
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "binary: Invalid localization file. Not UTF8?",
                  "nameless: Invalid localization file. Could not find [language]",
                  "broken: Invalid localization file, not well-formed JSON (at byte 18)",
                  "list: Invalid localization file, the top level must be an object, not array",
                  "german: Missing localization for [settings]",
                  "english_again: Invalid localization file. The language [en] is already loaded",
              }));
    for (const auto& entry : log.entries())
        EXPECT_EQ(entry.context, "Persistence");
    // "language" stays an entry; values that are not strings are kept as their JSON text.
    EXPECT_EQ(settings.Languages().at("de").Localizations.at("language"), "de");
    EXPECT_EQ(settings.Languages().at("de").Localizations.at("extra"), "1");
    // The first "en" wins: the later resource with the same code does not overwrite "Settings"
    // with "Other".
    EXPECT_EQ(settings.Languages().at("en").Localizations.at("settings"), "Settings");
}

TEST_F(LocalizationTest, AResourceNestedTooDeepIsReportedAndTheOthersStillLoad) {
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    };
    Settings& settings = CreateSettings({});
    log.Clear();
    // The object is level 1, so array n is level n + 1: 255 arrays reach level 256 and pass, and
    // the 256th array of "deep" is the first one too many.
    settings.LoadLanguages({
        Resource("english", R"({"language":"en","a":"A"})"),
        Resource("deep", R"({"language":"xx","a":)" + nested(100000) + "}"),
        // The object and 255 arrays: as deep as a resource may go.
        Resource("german", R"({"language":"de","a":)" + nested(255) + "}"),
    });
    std::vector<std::string> codes;
    for (const auto& [code, language] : settings.Languages())
        codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de"}));
    // The 257th level opens at byte 21 + 256.
    EXPECT_EQ(log.Messages(LogLevel::Error),
              std::vector<std::string>{
                  "deep: Invalid localization file, nested deeper than 256 levels (at byte 277)"});
    // An array is kept as compact JSON text, which here equals the input because nested() writes
    // no spaces.
    EXPECT_EQ(settings.Languages().at("de").Localizations.at("a"), nested(255));
}

TEST_F(LocalizationTest, LooksTextsUpAndFallsBackToTheKeyInBrackets) {
    // The manager is built before any Settings exist, and the same manager finds texts once they
    // do: it looks for the Settings at each lookup, not just when it is created.
    TextAssetManager& manager = Manager();
    log.Clear();
    EXPECT_EQ(manager.GetString("settings"), "[settings]");
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Localizations have not been loaded!"});

    Settings& settings = CreateSettings({"lang/en.json", "lang/de.json"});
    log.Clear();
    EXPECT_EQ(manager.GetString("settings"), "Settings");
    // A lookup that succeeds is logged too, as Info; only a missing key gives a warning, which
    // names both the key and the current language.
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"[settings] -> Settings"});
    EXPECT_EQ(manager.GetString("no_such_key"), "[no_such_key]");
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("no_such_key"), std::string::npos);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("'en'"), std::string::npos);

    log.Clear();
    settings.ChangeLanguage("xx", false);
    EXPECT_EQ(
        log.Messages(LogLevel::Warning),
        std::vector<std::string>{"Cannot change language to 'xx'. No matching localization file loaded"});
    // A refused change leaves the current language as it was, so lookups go on working.
    EXPECT_EQ(settings.CurrentLanguage, "en");
    // Setting the field directly skips the check in ChangeLanguage. A code without a table then
    // gives the same error as having no Settings at all.
    settings.CurrentLanguage = "xx";
    log.Clear();
    EXPECT_EQ(manager.GetString("settings"), "[settings]");
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Localizations have not been loaded!"});
    settings.CurrentLanguage = "";
    log.Clear();
    EXPECT_EQ(manager.GetString("settings"), "[settings]");
    EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{"Language not set!"});
}

TEST_F(LocalizationTest, ALanguageFromTheFileThatNoResourceDeclaresStaysCurrent) {
    // The file must be in place before CreateSettings, which reads it.
    folder.Write("settings.json", R"({"CurrentLanguage":"xx"})");
    Settings& settings = CreateSettings();
    EXPECT_TRUE(log.Contains("Cannot change language to 'xx'. No matching localization file loaded"));
    // Unlike a refused ChangeLanguage, which keeps the language that was in use, a code read from
    // the file stays set even though it has no table. Lookups then fall back to the key in
    // brackets.
    EXPECT_EQ(settings.CurrentLanguage, "xx");
    log.Clear();
    EXPECT_EQ(Manager().GetString("settings"), "[settings]");
    EXPECT_TRUE(log.Contains("Localizations have not been loaded!"));
}

TEST_F(LocalizationTest, NamesCoursesOfTheTwelveChaptersOnly) {
    CreateSettings();
    TextAssetManager& manager = Manager();
    log.Clear();
    EXPECT_EQ(manager.GetCourseName(0, 1), "?");
    EXPECT_EQ(manager.GetCourseName(13, 1), "?");
    // GetString logs the texts it finds, so silence is checked before the valid chapters are asked
    // for. Chapters 0 and 13 lie just outside the range 1 to 12.
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(manager.GetCourseName(12, 4), "The Sun - 4");
    EXPECT_EQ(manager.GetCourseName(1, 1), "Awakening - 1");
    EXPECT_EQ(manager.GetCourseName(3, 7), "Neptune - 7");
}

TEST_F(LocalizationTest, ChineseLanguagesSwitchEveryFontButArial) {
    Settings& settings = CreateSettings({"lang/en.json", "lang/zh-t.json", "lang/zh-s.json"});
    engine::Font arial = t.world.assets().Load<engine::FontAsset>("fonts/comfortaa.json");
    // Copies the loaded asset and renames the copy, so the test needs no Arial file and the shared
    // asset keeps its own name.
    auto arialAsset = std::make_shared<engine::FontAsset>(*arial);
    arialAsset->name = "Arial";
    std::vector<FakeText*> texts;
    for (int i = 0; i < 3; ++i)
        texts.push_back(&t.world.CreateObject("Text").AddComponent<FakeText>());
    // Three cases: a text with the default font, one with Arial, and one that never gets a font.
    texts[0]->SetFont(settings.DefaultFont);
    texts[1]->SetFont(arialAsset);
    TextAssetManager& manager = Manager();

    settings.ChangeLanguage("zh-t", false);
    EXPECT_EQ(texts[0]->font(), settings.TraditionalChineseFont);
    EXPECT_EQ(texts[0]->font()->name, "Noto Sans CJK TC");
    EXPECT_EQ(texts[1]->font()->name, "Arial");
    // A text without a font is not given one by the switch.
    EXPECT_EQ(texts[2]->font(), nullptr);
    settings.ChangeLanguage("zh-s", false);
    EXPECT_EQ(texts[0]->font()->name, "Noto Sans CJK SC");
    settings.ChangeLanguage("en", false);
    EXPECT_EQ(texts[0]->font(), settings.DefaultFont);
    EXPECT_EQ(texts[1]->font()->name, "Arial");

    // The code already set changes nothing and logs nothing.
    texts[0]->SetFont(settings.SimplifiedChineseFont);
    log.Clear();
    manager.SetLanguage("en");
    EXPECT_TRUE(log.entries().empty());
    // Line by line the font was set out of step with the language on purpose: had SetLanguage done
    // its work again, this text would be back on DefaultFont.
    EXPECT_EQ(texts[0]->font(), settings.SimplifiedChineseFont);
}

}  // namespace
