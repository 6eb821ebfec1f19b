// Any text either is reported unreadable or reads into a progress that writes and reads back
// the same.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/persistence/save_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::SaveProgress progress;
    if (game::ReadSaveFile(text, progress).problem) return 0;
    std::string written = game::WriteSaveFile(progress);
    game::SaveProgress again;
    game::SaveFileReading reading = game::ReadSaveFile(written, again);
    if (reading.problem) std::abort();
    // Unpaired lists (read from a file with one list missing or longer) stay unpaired.
    if (reading.listsPaired != (progress.CourseIds.size() == progress.CourseAchievements.size()))
        std::abort();
    if (game::WriteSaveFile(again) != written) std::abort();
    return 0;
}
