/*
 * Turns save text into progress and back through the SaveProgress::Members table, so a field added
 * there is both read and written.
 */
#include "game/persistence/save_file.hpp"

namespace game {

SaveFileReading ReadSaveFile(std::string_view text, SaveProgress& progress) {
    SaveFileReading reading;
    std::string problem;
    std::optional<nlohmann::json> file = ParseObject<nlohmann::json>(text, problem);
    if (!file) {
        reading.problem = problem;
        return reading;
    }
    // Members are read into a copy: if UsedStars has the wrong type, TotalStars may already have
    // been set, yet progress stays as it was.
    SaveProgress read = progress;
    try {
        ReadMembers(*file, SaveProgress::Members, read);
    } catch (const JsonValueError& e) {
        reading.problem = e.what();
        return reading;
    }
    // The two lists, by the types of their fields in the table.
    const auto& ids = std::get<FileMember<SaveProgress, std::vector<std::string>>>(SaveProgress::Members);
    const auto& records =
        std::get<FileMember<SaveProgress, std::vector<Achievements>>>(SaveProgress::Members);
    // Unpaired lists do not count as a problem: progress is still taken, and the caller must check
    // listsPaired before indexing one list by the other.
    reading.listsPaired = file->contains(ids.key) && file->contains(records.key) &&
                          read.CourseIds.size() == read.CourseAchievements.size();
    progress = std::move(read);
    return reading;
}

std::string WriteSaveFile(const SaveProgress& progress) {
    nlohmann::ordered_json file;
    WriteMembers(SaveProgress::Members, progress, file);
    return CompactText(file);
}

}  // namespace game
