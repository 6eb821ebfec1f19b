#pragma once
// The player's preferences and their file "settings.json": one compact JSON object. The
// first four members name the assets the settings component used (they carry no preference
// and are never read); the other four are the preferences, each read by exact name.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "game/persistence/json_values.hpp"

namespace game {

// The defaults are those of a first start without a file.
struct SettingsPreferences {
    std::string CurrentLanguage = "en";
    float MusicVolume = 0.5f;
    float SfxVolume = 1.0f;
    bool Fullscreen = true;

    // A file without "Fullscreen" means a window, unlike no file at all; the other members
    // a file lacks take the defaults above.
    static constexpr bool FullscreenWhenMissing = false;

    // The preference members of the file, in file order.
    static constexpr std::tuple Members{
        FileMember<SettingsPreferences, std::string>{"CurrentLanguage",
                                                     &SettingsPreferences::CurrentLanguage},
        FileMember<SettingsPreferences, float>{"MusicVolume", &SettingsPreferences::MusicVolume},
        FileMember<SettingsPreferences, float>{"SfxVolume", &SettingsPreferences::SfxVolume},
        FileMember<SettingsPreferences, bool>{"Fullscreen", &SettingsPreferences::Fullscreen}};
};

// What members 1 to 4 hold: the content paths of the fonts and the name of the language
// holder; empty ones are written as null.
struct SettingsReferences {
    std::string DefaultFont;
    std::string TraditionalChineseFont;
    std::string SimplifiedChineseFont;
    std::string LanguageFiles;
};

struct SettingsFileReading {
    // Why the text is not a settings file; the preferences are then not read.
    std::optional<std::string> problem;
    SettingsPreferences preferences;
};

// The preferences with the defaults of a reading (FullscreenWhenMissing).
SettingsFileReading ReadSettingsFile(std::string_view text);
std::string WriteSettingsFile(const SettingsPreferences& preferences, const SettingsReferences& references);

}  // namespace game
