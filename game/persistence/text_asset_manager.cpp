/*
 * Looks up texts for the scene and switches its fonts, taking the language, fonts and tables from
 * Settings::Current. The language arrives in two ways: Awake pulls it when Settings is already
 * live, and Settings::ChangeLanguage pushes it through SetLanguage.
 */
#include "game/persistence/text_asset_manager.hpp"

#include "engine/core/world.hpp"
#include "engine/log/log.hpp"
#include "game/persistence/settings.hpp"

namespace game {

ENGINE_COMPONENT(TextAssetManager);

void TextAssetManager::Awake() {
    if (Settings::Current) SetLanguage(Settings::Current->CurrentLanguage);
}

void TextAssetManager::SetLanguage(const std::string& languageCode) {
    // The optional starts empty, so the first call gets past this test whatever the code is.
    if (currentLanguage == languageCode) return;
    currentLanguage = languageCode;
    SetFonts(languageCode);
    engine::Log::Info("Current language set to '" + languageCode + "'", this);
}

void TextAssetManager::SetFonts(const std::string& language) {
    if (!Settings::Current) return;
    const Settings& settings = *Settings::Current;
    const engine::Font& chosen = language == "zh-t"   ? settings.TraditionalChineseFont
                                 : language == "zh-s" ? settings.SimplifiedChineseFont
                                                      : settings.DefaultFont;
    // Codes other than the two Chinese ones share the default font, so a switch between them ends
    // here without a scan of the scene.
    if (chosen == currentFont) return;
    currentFont = chosen;
    for (engine::FontTarget* text : world().FindObjectsOfType<engine::FontTarget>()) {
        const engine::Font& font = text->font();
        // Texts without a font are left alone too. Texts created after this scan are not reached
        // by it.
        if (font && font->name != Constants::KeptFont) text->SetFont(chosen);
    }
}

std::string TextAssetManager::GetString(const std::string& key) const {
    std::string missing = "[" + key + "]";
    if (Settings::Current) {
        const Settings& settings = *Settings::Current;
        if (settings.CurrentLanguage.empty()) {
            engine::Log::Error("Language not set!", this);
            return missing;
        }
        // The lookup follows the preference in Settings, not this object's currentLanguage. If no
        // table exists for it, control falls through to the error at the end.
        auto language = settings.Languages().find(settings.CurrentLanguage);
        if (language != settings.Languages().end()) {
            const auto& table = language->second.Localizations;
            if (auto entry = table.find(key); entry != table.end()) {
                engine::Log::Info(missing + " -> " + entry->second, this);
                return entry->second;
            }
            engine::Log::Warning(
                "No localization for " + missing + " in language '" + settings.CurrentLanguage + "'", this);
            return missing;
        }
    }
    engine::Log::Error("Localizations have not been loaded!", this);
    return missing;
}

std::string TextAssetManager::GetCourseName(int chapter, int course) const {
    // Chapters count from 1: chapter 3 with course 2 looks up "chapter_neptune" and appends " -
    // 2", while 0 and 13 give "?". The course number is not checked.
    if (chapter < 1 || chapter > static_cast<int>(Constants::ChapterKeys.size())) return "?";
    return GetString(std::string(Constants::ChapterKeys[static_cast<size_t>(chapter - 1)])) + " - " +
           std::to_string(course);
}

}  // namespace game
