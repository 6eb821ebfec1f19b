#pragma once
// The player's preferences and their file "settings.json": one compact JSON object. The
// first four members name the assets the settings component used (they carry no preference
// and are never read); the other four are the preferences, each read by exact name.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/json_values.hpp"

namespace game {

struct SettingsPreferences {
    std::string CurrentLanguage = "en";
    float MusicVolume = 0.5f;
    float SfxVolume = 1.0f;
    bool Fullscreen = true;

    // The member `key` converted to T when present, otherwise defaultValue. A member of
    // another JSON type throws JsonValueError.
    template <class T>
    static T GetJsonValue(const nlohmann::json& json, const std::string& key, T defaultValue) {
        auto it = json.find(key);
        return it == json.end() ? defaultValue : JsonAs<T>(*it, '"' + key + '"');
    }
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

// The preferences with the defaults of a reading: a missing "Fullscreen" means a window.
SettingsFileReading ReadSettingsFile(std::string_view text);
std::string WriteSettingsFile(const SettingsPreferences& preferences, const SettingsReferences& references);

}  // namespace game
