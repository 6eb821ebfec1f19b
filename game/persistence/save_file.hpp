#pragma once
// The player's progress and its file "save.json": one compact JSON object whose members are
// the fields below, in the order of SaveProgress::Members. Reading sets each member that is
// present and leaves the others as they were.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/persistence/json_values.hpp"

namespace game {

// Flags of a course's record: the stars earned on it.
enum class Achievements : int {
    Nothing = 0,
    Star_CourseClear = 1,
    Star_TimeLimit = 2,
    Star_Collectibles = 4
};

constexpr Achievements operator|(Achievements a, Achievements b) {
    return static_cast<Achievements>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr Achievements operator&(Achievements a, Achievements b) {
    return static_cast<Achievements>(static_cast<int>(a) & static_cast<int>(b));
}

// The versions every save is stamped with.
struct SaveFileVersions {
    static constexpr float CurrentFormatVersion = 1.0f;
    static constexpr float CurrentGameVersion = 1.3f;
};

struct SaveProgress {
    float FormatVersion = SaveFileVersions::CurrentFormatVersion;
    float GameVersion = SaveFileVersions::CurrentGameVersion;
    int TotalStars = 0;
    int UsedStars = 0;
    std::vector<std::string> CourseIds;
    std::vector<Achievements> CourseAchievements;
    std::string LastPlayedCourseId;

    // The file's members, in file order.
    static constexpr std::tuple Members{
        FileMember<SaveProgress, float>{"FormatVersion", &SaveProgress::FormatVersion},
        FileMember<SaveProgress, float>{"GameVersion", &SaveProgress::GameVersion},
        FileMember<SaveProgress, int>{"TotalStars", &SaveProgress::TotalStars},
        FileMember<SaveProgress, int>{"UsedStars", &SaveProgress::UsedStars},
        FileMember<SaveProgress, std::vector<std::string>>{"CourseIds", &SaveProgress::CourseIds},
        FileMember<SaveProgress, std::vector<Achievements>>{"CourseAchievements",
                                                            &SaveProgress::CourseAchievements},
        FileMember<SaveProgress, std::string>{"LastPlayedCourseId", &SaveProgress::LastPlayedCourseId}};
};

struct SaveFileReading {
    // Why the text is not a save file (not JSON, not an object, a member of the wrong type);
    // the progress is then left untouched.
    std::optional<std::string> problem;
    // Both lists were present and of the same length.
    bool listsPaired = false;
};

SaveFileReading ReadSaveFile(std::string_view text, SaveProgress& progress);
std::string WriteSaveFile(const SaveProgress& progress);

}  // namespace game
