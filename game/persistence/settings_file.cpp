#include "game/persistence/settings_file.hpp"

namespace game {

SettingsFileReading ReadSettingsFile(std::string_view text) {
    SettingsFileReading reading;
    std::string problem;
    auto json = ParseObject<nlohmann::json>(text, problem);
    if (!json) {
        reading.problem = problem;
        return reading;
    }
    using P = SettingsPreferences;
    try {
        reading.preferences.CurrentLanguage = P::GetJsonValue<std::string>(*json, "CurrentLanguage", "en");
        reading.preferences.MusicVolume = P::GetJsonValue(*json, "MusicVolume", 0.5f);
        reading.preferences.SfxVolume = P::GetJsonValue(*json, "SfxVolume", 1.0f);
        reading.preferences.Fullscreen = P::GetJsonValue(*json, "Fullscreen", false);
    } catch (const JsonValueError& e) {
        reading.problem = e.what();
    }
    return reading;
}

std::string WriteSettingsFile(const SettingsPreferences& preferences, const SettingsReferences& references) {
    auto reference = [](const std::string& name) {
        return name.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(name);
    };
    nlohmann::ordered_json file;
    file["DefaultFont"] = reference(references.DefaultFont);
    file["TraditionalChineseFont"] = reference(references.TraditionalChineseFont);
    file["SimplifiedChineseFont"] = reference(references.SimplifiedChineseFont);
    file["LanguageFiles"] = reference(references.LanguageFiles);
    file["CurrentLanguage"] = preferences.CurrentLanguage;
    file["MusicVolume"] = AsWrittenNumber(preferences.MusicVolume);
    file["SfxVolume"] = AsWrittenNumber(preferences.SfxVolume);
    file["Fullscreen"] = preferences.Fullscreen;
    return file.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
