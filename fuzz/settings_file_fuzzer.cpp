// Any text either is reported unreadable or reads into preferences that write and read back
// the same.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/persistence/settings_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::SettingsFileReading reading = game::ReadSettingsFile(text);
    if (reading.problem) return 0;
    std::string written = game::WriteSettingsFile(reading.preferences, {});
    game::SettingsFileReading again = game::ReadSettingsFile(written);
    if (again.problem || game::WriteSettingsFile(again.preferences, {}) != written) std::abort();
    return 0;
}
