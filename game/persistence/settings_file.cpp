/*
 * Converts between the preferences and their JSON text, with the Members table driving both
 * directions so that names and fields stay paired.
 */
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
    // Must precede ReadMembers, which overwrites it when the member exists: "{}" gives a window,
    // language "en" and volumes 0.5 and 1.
    reading.preferences.Fullscreen = SettingsPreferences::FullscreenWhenMissing;
    try {
        ReadMembers(*json, SettingsPreferences::Members, reading.preferences);
    } catch (const JsonValueError& e) {
        // Members read before the bad one may already be set, so callers must check problem before
        // using the preferences.
        reading.problem = e.what();
    }
    return reading;
}

std::string WriteSettingsFile(const SettingsPreferences& preferences, const SettingsReferences& references) {
    auto reference = [](const std::string& name) {
        return name.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(name);
    };
    // The ordered type keeps insertion order, so the order of these statements is the order in the
    // file.
    nlohmann::ordered_json file;
    file["DefaultFont"] = reference(references.DefaultFont);
    file["TraditionalChineseFont"] = reference(references.TraditionalChineseFont);
    file["SimplifiedChineseFont"] = reference(references.SimplifiedChineseFont);
    file["LanguageFiles"] = reference(references.LanguageFiles);
    WriteMembers(SettingsPreferences::Members, preferences, file);
    return CompactText(file);
}

}  // namespace game
