#pragma once
// The player's progress for the whole process: which stars each course has earned, the star
// total, the star threshold of the chapters unlocked so far and the course last started.
// The first instance created becomes Current, loads "save.json" and survives scene loads;
// copies in later scenes remove themselves. It writes the file only when asked.

#include <string>

#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"
#include "game/persistence/player_file.hpp"
#include "game/persistence/save_file.hpp"

namespace game {

class SaveState : public engine::Component, public SaveProgress {
public:
    using Achievements = game::Achievements;

    struct Constants : SaveFileVersions {
        static constexpr const char* FileName = "save.json";
        static std::string SaveFilePath();
        // Files of an older game version lose all progress.
        static constexpr float FirstKeptGameVersion = 0.2f;
        // Files of a game version before the current one lose this course's record.
        static constexpr const char* RemovedCourseId = "12-4";
    };

    // The live instance; null until one is created and after it is destroyed.
    static inline engine::Ref<SaveState> Current;

    Achievements GetAchievements(const std::string& courseId) const;
    // Adds flags to the course's record (appending a record when it has none) and recounts.
    // Does not save.
    void UnlockAchievement(const std::string& courseId, Achievements achievements);
    void Save();
    // Resets progress in memory; neither broadcasts nor saves.
    void Clear();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<SaveState>& t);

private:
    bool LoadFile();
    void NewFile();
    void CalculateStars();
    static bool HasFlag(Achievements value, Achievements flag);
    void Migrate_01_to_02();
    void Migrate_02_to_13();
    void SaveFile();

    PlayerFile file{Constants::FileName, this};
};

}  // namespace game
