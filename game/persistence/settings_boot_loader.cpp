/*
 * Picks the display mode straight from the settings file, without needing a Settings instance. The
 * file goes through the same ReadSettingsFile as the component uses, so both agree on what a valid
 * file is. Nothing is written here.
 */
#include "game/persistence/settings_boot_loader.hpp"

#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/platform.hpp"
#include "game/persistence/settings.hpp"

namespace game {

void SettingsBootLoader::LoadDisplaySettings(engine::World& world) {
    engine::Platform& platform = world.platform();
    if (!platform.isDesktop()) {
        Settings::ChangeViewMode(platform, true);
        return;
    }
    std::string path = Settings::Constants::SaveFilePath();
    engine::FileRead file = engine::Files::Read(path);
    if (file.status == engine::FileRead::Status::Missing) return;
    // Starts as the read error; if the text was read but did not parse, the parser's reason
    // replaces it for the log.
    std::string problem = file.error;
    if (file.status == engine::FileRead::Status::Read) {
        SettingsFileReading reading = ReadSettingsFile(file.text);
        if (!reading.problem) {
            Settings::ChangeViewMode(platform, reading.preferences.Fullscreen);
            return;
        }
        problem = *reading.problem;
    }
    engine::Log::Error("Display settings left as they are: " + path + " is unreadable (" + problem + ")");
}

}  // namespace game
