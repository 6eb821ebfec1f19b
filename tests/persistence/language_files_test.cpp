// Every shipped language resource: one JSON object, "language" first and equal to the file's
// code, the same keys as English, every character drawn by the font its language uses; and
// the persistence template loads them all without an error.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/assets/assets.hpp"
#include "engine/log/log.hpp"
#include "engine/text/font.hpp"
#include "engine/text/utf8.hpp"
#include "game/persistence/settings.hpp"
#include "support/temp_data_folder.hpp"
#include "support/test_world.hpp"

namespace {

using nlohmann::ordered_json;

// Tests each shipped language resource as a case of its own, then loads them all through the game.
// Codes() lists the content folder when the tests are registered, so a file added there is tested
// without a change here. Each case parses its file, compares its keys with those of en.json, and
// looks up the characters of its values in the font that FontAssetOf picks. The last test compares
// the same list of codes with what Settings holds once the persistence template is built.
const std::filesystem::path kLanguageFolder = std::filesystem::path(COMETSHOT_CONTENT_DIR) / "lang";

std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (auto& entry : std::filesystem::directory_iterator(kLanguageFolder))
        codes.push_back(entry.path().stem().string());
    // The folder is listed in no fixed order; sorting keeps the order of the tests the same from
    // run to run.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// A set drops the order of the file, so two languages compare equal whatever order their keys
// stand in.
std::set<std::string> Keys(const ordered_json& language) {
    std::set<std::string> keys;
    for (auto& [key, value] : language.items())
        keys.insert(key);
    return keys;
}

const char* FontAssetOf(const std::string& code) {
    return code == "zh-s"   ? "fonts/noto_sans_sc.json"
           : code == "zh-t" ? "fonts/noto_sans_tc.json"
                            : "fonts/comfortaa.json";
}

class LanguageFileTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    static ordered_json Read(const std::string& code) {
        engine::Assets assets;
        assets.SetRoot(COMETSHOT_CONTENT_DIR);
        return ordered_json::parse(assets.ReadText("lang/" + code + ".json"));
    }
};

TEST_P(LanguageFileTest, IsCompleteAndDrawnByItsFont) {
    const std::string& code = GetParam();
    ordered_json language = Read(code);
    ASSERT_TRUE(language.is_object());
    ASSERT_FALSE(language.empty());
    // ordered_json keeps the order of the file. Plain json would sort the keys, and begin() would
    // no longer be the file's first entry.
    EXPECT_EQ(language.begin().key(), "language");
    EXPECT_EQ(language["language"], code);
    EXPECT_EQ(Keys(language), Keys(Read("en")));

    engine::Assets assets;
    assets.SetRoot(COMETSHOT_CONTENT_DIR);
    engine::Font font = engine::FontAsset::Load(assets, FontAssetOf(code));
    // Which glyphs a face holds does not depend on the point size, so the 16 has no effect on the
    // result.
    TTF_Font* face = TTF_OpenFontIndex(font->file.c_str(), 16, font->faceIndex);
    ASSERT_NE(face, nullptr) << TTF_GetError();
    for (auto& [key, value] : language.items()) {
        ASSERT_TRUE(value.is_string()) << key;
        auto characters = engine::DecodeUtf8Strict(value.get<std::string>());
        ASSERT_TRUE(characters) << key;
        for (char32_t c : *characters)
            EXPECT_TRUE(TTF_GlyphIsProvided32(face, c))
                << font->name << " lacks U+" << std::hex << static_cast<unsigned>(c) << " in " << key;
    }
    TTF_CloseFont(face);
}

INSTANTIATE_TEST_SUITE_P(Content, LanguageFileTest, ::testing::ValuesIn(Codes()), [](const auto& info) {
    std::string name = info.param;
    // Test names may hold only letters, digits and underscores, so zh-s becomes zh_s.
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(PersistenceTemplateTest, LoadsEveryLanguageWithoutAnError) {
    testing_support::TempDataFolder folder;
    testing_support::TestWorld t;
    // The capture must start before Build, or messages logged while the languages load would be
    // missed.
    engine::LogCapture log;
    t.Build({{"template", "templates/persistence.json"}});
    ASSERT_TRUE(game::Settings::Current);
    std::set<std::string> loaded;
    for (const auto& [code, table] : game::Settings::Current->Languages())
        loaded.insert(code);
    std::vector<std::string> codes = Codes();
    EXPECT_EQ(loaded, std::set<std::string>(codes.begin(), codes.end()));
    // The comparison of sets above says nothing about order; English must also come first.
    EXPECT_EQ(game::Settings::Current->Languages().begin()->first, "en");
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
    EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty());
}

}  // namespace
