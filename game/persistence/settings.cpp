/*
 * Keeps one live set of player preferences and supplies the language tables to the scene's texts.
 * Awake drives the start-up: it claims Current, reads the preferences or falls back to defaults,
 * takes fonts and language resources from the holder, then builds the tables and announces the
 * language. Later switches go through ChangeLanguage, which updates the preference and tells the
 * scene's TextAssetManager; that one reads the fonts and tables back through Current.
 */
#include "game/persistence/settings.hpp"

#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/platform.hpp"
#include "game/persistence/supported_languages.hpp"
#include "game/persistence/text_asset_manager.hpp"

namespace game {

ENGINE_COMPONENT(Settings);

namespace {
// An unset font yields an empty path, which WriteSettingsFile turns into null.
std::string PathOf(const engine::Font& font) {
    return font ? font->path : std::string();
}
}  // namespace

void Settings::Reflect(engine::TypeBuilder<Settings>& t) {
    t.Field("LanguageFiles", &Settings::LanguageFiles).Operation("Save", &Settings::Save);
}

std::string Settings::Constants::SaveFilePath() {
    return engine::Files::DataPath(FileName);
}

void Settings::Awake() {
    if (Current || !LanguageFiles) {
        world().Destroy(*this);
        return;
    }
    Current = this;
    if (!transform().parent()) world().DontDestroyOnLoad(gameObject());
    if (!LoadFile()) NewFile();
    world().platform().display().SetFullscreen(Fullscreen);
    auto* holder = LanguageFiles->GetComponent<SupportedLanguages>();
    // Without the component this instance stays Current with its preferences and display mode
    // applied, but it has no fonts or languages.
    if (!holder) {
        engine::Log::Error("The object \"" + LanguageFiles->name() + "\" has no SupportedLanguages", this);
        return;
    }
    // The fonts are copied before the possible save below because SaveFile writes their paths.
    DefaultFont = holder->DefaultFont;
    TraditionalChineseFont = holder->TraditionalChineseFont;
    SimplifiedChineseFont = holder->SimplifiedChineseFont;
    // Preferences restored from the backup replace the unreadable file at once.
    if (file.RestoredButNotWritten()) SaveFile();
    LoadLanguages(holder->LanguageFiles);
    // The tables must be loaded by now, since a code without one is refused. Force is needed
    // because the argument is CurrentLanguage itself, which the equality test would skip.
    ChangeLanguage(CurrentLanguage, true);
}

bool Settings::LoadFile() {
    auto read = [this](std::string_view text) {
        SettingsFileReading reading = ReadSettingsFile(text);
        // Assigning through the base class replaces just the preferences and leaves fonts, tables
        // and file alone. A text with a problem changes nothing.
        if (!reading.problem) static_cast<SettingsPreferences&>(*this) = reading.preferences;
        return reading.problem;
    };
    if (!file.Load(read)) return false;
    engine::Log::Info("Settings loaded.", this);
    return true;
}

void Settings::NewFile() {
    static_cast<SettingsPreferences&>(*this) = SettingsPreferences{};
}

void Settings::Save() {
    SaveFile();
}

void Settings::SaveFile() {
    SettingsReferences references{PathOf(DefaultFont), PathOf(TraditionalChineseFont),
                                  PathOf(SimplifiedChineseFont), LanguageFiles ? LanguageFiles->name() : ""};
    if (file.Write(WriteSettingsFile(*this, references))) engine::Log::Info("Settings saved.", this);
}

void Settings::Clear() {
    CurrentLanguage = "en";
}

void Settings::ChangeViewMode(engine::Platform& platform, bool fullScreen) {
    engine::Display& display = platform.display();
    if (platform.HasArgument("+noautores")) {
        display.SetFullscreen(fullScreen);
        return;
    }
    engine::Size native = display.nativeSize();
    // On a native 1920 x 1080 display the window becomes 960 x 540.
    if (fullScreen)
        display.SetResolution(native.width, native.height, true);
    else
        display.SetResolution(native.width / 2, native.height / 2, false);
}

void Settings::LoadLanguages(const LanguageFileList& languageFiles) {
    engine::Log::Info("Scanning " + std::to_string(languageFiles.size()) + " text files", this);
    languages = ReadLanguageTables(languageFiles,
                                   [this](const std::string& error) { engine::Log::Error(error, this); });
    engine::Log::Info("Succesfully loaded " + std::to_string(languages.size()) + " languages", this);
}

void Settings::ChangeLanguage(const std::string& language, bool force) {
    if (!force && language == CurrentLanguage) return;
    // An unknown code leaves the previous language in place, even when forced.
    if (languages.count(language) == 0) {
        engine::Log::Warning(
            "Cannot change language to '" + language + "'. No matching localization file loaded", this);
        return;
    }
    CurrentLanguage = language;
    if (auto* manager = world().FindObjectOfType<TextAssetManager>()) manager->SetLanguage(CurrentLanguage);
}

}  // namespace game
