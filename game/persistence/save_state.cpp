/*
 * Keeps the live progress record and its file in step. Awake loads the file or empties the course
 * lists, recounts the stars and, after a restore from the backup, saves. CourseIds and
 * CourseAchievements are parallel lists: entry i of one belongs to entry i of the other, so a
 * change to one must be matched in the other. TotalStars is derived from them by CalculateStars,
 * which also broadcasts the count.
 */
#include "game/persistence/save_state.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/log/log.hpp"
#include "game/core/event_manager.hpp"
#include "game/persistence/json_values.hpp"

namespace game {

ENGINE_COMPONENT(SaveState);

void SaveState::Reflect(engine::TypeBuilder<SaveState>& t) {
    t.Operation("Save", &SaveState::Save);
}

std::string SaveState::Constants::SaveFilePath() {
    return engine::Files::DataPath(FileName);
}

// A second instance destroys itself before touching the file, so it neither reloads nor overwrites
// the progress of Current.
void SaveState::Awake() {
    if (Current) {
        world().Destroy(*this);
        return;
    }
    Current = this;
    if (!transform().parent()) world().DontDestroyOnLoad(gameObject());
    if (!LoadFile()) NewFile();
    CalculateStars();
    // A state restored from the backup replaces the unreadable file at once.
    if (file.RestoredButNotWritten()) SaveFile();
}

bool SaveState::LoadFile() {
    // Load may call the reader twice, for the file and then for its backup. Each call overwrites
    // reading, so listsPaired belongs to the text that was taken.
    SaveFileReading reading;
    auto read = [&](std::string_view text) {
        reading = ReadSaveFile(text, *this);
        return reading.problem;
    };
    if (!file.Load(read)) return false;
    // Lists that do not pair up are emptied by NewFile in Awake; the other members just read stay.
    // With both lists empty there is no record worth a copy.
    if (!reading.listsPaired) {
        if (!CourseIds.empty() || !CourseAchievements.empty())
            file.KeepLoadedTextBeforeNextWrite(
                "The save file's course lists are missing or of different lengths, "
                "so its course records were dropped");
        return false;
    }
    engine::Log::Info("Loaded save state. Format version=" + ShortestDecimal(FormatVersion) +
                          " Game version=" + ShortestDecimal(GameVersion),
                      this);
    // A 1.3 in the file reads back as the same float as CurrentGameVersion, so a current file
    // skips both steps.
    if (GameVersion < Constants::CurrentGameVersion) {
        Migrate_01_to_02();
        Migrate_02_to_13();
    }
    // With TotalStars 10, a UsedStars of 14 becomes 10. The inner max keeps the upper bound from
    // falling below 0, which std::clamp requires.
    UsedStars = std::clamp(UsedStars, 0, std::max(TotalStars, 0));
    return true;
}

void SaveState::NewFile() {
    CourseIds.clear();
    CourseAchievements.clear();
}

void SaveState::CalculateStars() {
    int sum = 0;
    // Records 3 and 4 give 2 + 1 = 3 stars; bits outside the three flags are not counted.
    for (size_t i = 0; i < CourseIds.size(); ++i)
        for (Achievements flag :
             {Achievements::Star_CourseClear, Achievements::Star_TimeLimit, Achievements::Star_Collectibles})
            if (HasFlag(CourseAchievements[i], flag)) ++sum;
    TotalStars = sum;
    GlobalEvents::BroadcastStarCountChangedEvent(sum);
}

bool SaveState::HasFlag(Achievements value, Achievements flag) {
    return (value & flag) != Achievements::Nothing;
}

SaveState::Achievements SaveState::GetAchievements(const std::string& courseId) const {
    auto it = std::find(CourseIds.begin(), CourseIds.end(), courseId);
    if (it == CourseIds.end()) return Achievements::Nothing;
    return CourseAchievements[static_cast<size_t>(it - CourseIds.begin())];
}

void SaveState::UnlockAchievement(const std::string& courseId, Achievements achievements) {
    auto it = std::find(CourseIds.begin(), CourseIds.end(), courseId);
    if (it == CourseIds.end()) {
        CourseIds.push_back(courseId);
        CourseAchievements.push_back(achievements);
    } else {
        Achievements& record = CourseAchievements[static_cast<size_t>(it - CourseIds.begin())];
        // Flags add up and earned ones stay: 1 | 4 gives 5.
        record = record | achievements;
    }
    CalculateStars();
}

void SaveState::Save() {
    SaveFile();
}

void SaveState::Clear() {
    CourseIds.clear();
    CourseAchievements.clear();
    TotalStars = 0;
    UsedStars = 0;
    LastPlayedCourseId = "1-1";
}

void SaveState::Migrate_01_to_02() {
    if (GameVersion >= Constants::FirstKeptGameVersion) return;
    engine::Log::Info("Migrating save state to v0.2", this);
    file.KeepLoadedTextBeforeNextWrite("The save file is older than version 0.2, so its progress was wiped");
    Clear();
    // SaveFile stamps version 1.3 over this one, so Migrate_02_to_13 then returns at once; Clear
    // has left it no record to drop.
    GameVersion = Constants::FirstKeptGameVersion;
    SaveFile();
}

void SaveState::Migrate_02_to_13() {
    if (GameVersion >= Constants::CurrentGameVersion) return;
    engine::Log::Info("Migrating save state to v1.3", this);
    auto it = std::find(CourseIds.begin(), CourseIds.end(), Constants::RemovedCourseId);
    if (it != CourseIds.end()) {
        file.KeepLoadedTextBeforeNextWrite(
            std::string("The save file is older than version 1.3, so its record of ") +
            Constants::RemovedCourseId + " was dropped");
        // Takes the position from the iterator before CourseIds.erase invalidates it.
        CourseAchievements.erase(CourseAchievements.begin() + (it - CourseIds.begin()));
        CourseIds.erase(it);
    }
    GameVersion = Constants::CurrentGameVersion;
    SaveFile();
}

void SaveState::SaveFile() {
    FormatVersion = Constants::CurrentFormatVersion;
    GameVersion = Constants::CurrentGameVersion;
    if (file.Write(WriteSaveFile(*this))) engine::Log::Info("Game saved.", this);
}

}  // namespace game
