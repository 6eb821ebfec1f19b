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
    if (!engine::Files::Exists(path)) return;
    std::string problem = "it cannot be read";
    if (auto text = engine::Files::ReadAll(path)) {
        if (auto json = ParseObject<nlohmann::json>(*text, problem)) {
            try {
                Settings::ChangeViewMode(platform, Settings::GetJsonValue(*json, "Fullscreen", false));
                return;
            } catch (const JsonValueError& e) {
                problem = e.what();
            }
        }
    }
    engine::Log::Error("Display settings left as they are: " + path + " is unreadable (" + problem + ")");
}

}  // namespace game
