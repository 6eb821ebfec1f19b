#pragma once
// The player's preferences for the whole process (language, volumes, full screen or window)
// and the language tables. The first instance created becomes Current, loads
// "settings.json", applies the display mode, loads the languages from its LanguageFiles
// holder and survives scene loads; copies in later scenes, and one without a holder, remove
// themselves. It writes the file only when asked.

#include <string>

#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/text/font.hpp"
#include "game/persistence/language_tables.hpp"
#include "game/persistence/player_file.hpp"
#include "game/persistence/settings_file.hpp"

namespace engine {
class Platform;
}

namespace game {

class Settings : public engine::Component, public SettingsPreferences {
public:
    using Language = LanguageTable;

    struct Constants {
        static constexpr const char* FileName = "settings.json";
        static std::string SaveFilePath();
    };

    // Copied from the holder at creation.
    engine::Font DefaultFont;
    engine::Font TraditionalChineseFont;
    engine::Font SimplifiedChineseFont;
    // The object carrying the SupportedLanguages component.
    engine::Ref<engine::GameObject> LanguageFiles;

    // The live instance; null until one is created and after it is destroyed.
    static inline engine::Ref<Settings> Current;

    const LanguageTables& Languages() const { return languages; }

    void Save();
    // Sets the language to "en"; nothing else, nothing saved.
    void Clear();
    // Full screen at the native resolution, or a window of half its size; with "+noautores"
    // only the full-screen flag changes.
    static void ChangeViewMode(engine::Platform& platform, bool fullScreen);
    void LoadLanguages(const LanguageFileList& languageFiles);
    void ChangeLanguage(const std::string& language, bool force);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<Settings>& t);

private:
    bool LoadFile();
    void NewFile();
    void SaveFile();

    LanguageTables languages;
    PlayerFile file{Constants::FileName, this};
};

}  // namespace game
