#pragma once
// The two kinds of player file, each with the object whose component owns it, a file of
// progress worth keeping, and a summary of the live state to tell them apart.

#include <nlohmann/json.hpp>
#include <string>

#include "game/persistence/save_state.hpp"
#include "persistence/settings_fixture.hpp"

namespace testing_support {

struct PlayerFileKind {
    const char* file;
    nlohmann::json object;   // the object description holding the component that owns the file
    const char* goodText;    // a file worth keeping
    const char* goodState;   // LiveState after loading goodText
    const char* freshState;  // LiveState without a file
};

inline const PlayerFileKind kSave{
    "save.json",
    {{"name", "Persistence"}, {"components", {{{"type", "SaveState"}}}}},
    R"({"GameVersion":1.3,"TotalStars":5,"UsedStars":4,"CourseIds":["1-1","1-2"],"CourseAchievements":[7,3]})",
    "5 stars, 4 used",
    "0 stars, 0 used"};
inline const PlayerFileKind kSettings{"settings.json", PersistenceObject({"lang/en.json", "lang/de.json"}),
                                      R"({"CurrentLanguage":"de","MusicVolume":0.2,"Fullscreen":false})",
                                      "de, music 0.2, window", "en, music 0.5, full screen"};

inline std::string LiveState(const PlayerFileKind& kind) {
    if (&kind == &kSave) {
        const game::SaveState& save = *game::SaveState::Current;
        return std::to_string(save.TotalStars) + " stars, " + std::to_string(save.UsedStars) + " used";
    }
    const game::Settings& settings = *game::Settings::Current;
    return settings.CurrentLanguage + ", music " + game::ShortestDecimal(settings.MusicVolume) + ", " +
           (settings.Fullscreen ? "full screen" : "window");
}

inline std::string KindName(const PlayerFileKind* kind) {
    return kind == &kSave ? "save" : "settings";
}

}  // namespace testing_support
