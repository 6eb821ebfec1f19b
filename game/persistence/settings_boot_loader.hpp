#pragma once
// Sets the display once at start-up, after the first scene's components are created: phones
// always run full screen at the native resolution; desktops as the settings file says, and
// keep the platform's choice when there is no file.

namespace engine {
class World;
}

namespace game {

class SettingsBootLoader {
public:
    SettingsBootLoader() = delete;
    static void LoadDisplaySettings(engine::World& world);
};

}  // namespace game
