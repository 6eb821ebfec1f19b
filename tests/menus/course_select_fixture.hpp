#pragma once
// The course selection scene of the game's content, loaded in a test world with a save file of
// the test's choosing, and ways to drive it: frames, pointer drags through the interface, and
// presses of named buttons.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/menus/chapter_list.hpp"
#include "game/menus/course_info_menu.hpp"
#include "game/menus/course_list.hpp"
#include "game/menus/course_select_menu.hpp"
#include "game/persistence/save_state.hpp"
#include "support/temp_data_folder.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace menus_testing {

using nlohmann::json;

// Frames of exactly 1/64 s, so that real time adds up without rounding.
constexpr float kFrame = 1.0f / 64;

struct CourseRecord {
    std::string id;
    int achievements;
};

class CourseSelectTest : public ::testing::Test {
protected:
    CourseSelectTest() { t.world.assets().AddRoot(dir.path().string()); }

    // A save file with these records (the star total follows from them; the stars spent never
    // exceed it, so records of courses off the map make up the difference).
    void Save(int usedStars, const std::vector<CourseRecord>& records = {},
              const std::string& lastPlayed = "") {
        json ids = json::array(), achievements = json::array();
        int total = 0;
        for (const CourseRecord& r : records) {
            ids.push_back(r.id);
            achievements.push_back(r.achievements);
            total += __builtin_popcount(static_cast<unsigned>(r.achievements));
        }
        for (int course = 1; total < usedStars; ++course, total += 3) {
            ids.push_back("99-" + std::to_string(course));
            achievements.push_back(7);
        }
        folder.Write("save.json", json{{"FormatVersion", 1.0},
                                       {"GameVersion", 1.3},
                                       {"TotalStars", total},
                                       {"UsedStars", usedStars},
                                       {"CourseIds", ids},
                                       {"CourseAchievements", achievements},
                                       {"LastPlayedCourseId", lastPlayed}}
                                      .dump());
    }
    // Loads the scene with the game's scene list and runs its first frames.
    void Load() {
        engine::Scenes(t.world).LoadSceneList();
        engine::Scenes(t.world).LoadSceneNow("Scene-CourseSelect");
        Frames(2);
    }
    // Frames as the runtime runs them: input events first, then the interface, then the frame.
    template <class Events>
    void Frame(engine::Vec2 pointer, Events&& events) {
        t.world.input().BeginFrame();
        t.world.input().SetPointer(pointer);
        events();
        t.world.system<engine::UiSystem>().ProcessInput();
        t.world.RunFrame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame(pointer, [] {});
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Presses at a point of the screen (pixels, origin bottom left), drags by dx and lets go.
    void Swipe(engine::Vec2 from, float dx) {
        pointer = from;
        Frame(pointer, [&] { t.world.input().Press("Tap"); });
        for (int step = 1; step <= 4; ++step)
            Frame(pointer = from + engine::Vec2(dx * static_cast<float>(step) / 4, 0), [] {});
        Frame(pointer, [&] { t.world.input().Release("Tap"); });
    }
    void Press(const std::string& button) {
        Frame(pointer, [&] { t.world.input().Press(button); });
        Frame(pointer, [&] { t.world.input().Release(button); });
    }
    // Moves to a chapter by the map's own moves and waits until it is selected.
    void MoveTo(int chapter) {
        for (int guard = 0; guard < 24 && Chapters().CurrentChapter() != chapter; ++guard) {
            if (Chapters().CurrentChapter() < chapter)
                Chapters().NextChapter();
            else
                Chapters().PreviousChapter();
            Seconds(1);
        }
    }

    game::ChapterList& Chapters() const { return *t.world.FindObjectOfType<game::ChapterList>(); }
    game::CourseList& Courses() const { return *t.world.FindObjectOfType<game::CourseList>(); }
    game::CourseInfoMenu& Info() const { return *t.world.FindObjectOfType<game::CourseInfoMenu>(); }
    game::CourseSelectMenu& Menu() const { return *t.world.FindObjectOfType<game::CourseSelectMenu>(); }
    game::SaveState& SaveState() const { return *game::SaveState::Current; }
    const std::string& ActiveScene() { return engine::Scenes(t.world).activeSceneName(); }

    testing_support::TempDataFolder folder;
    testing_support::TempDir dir;
    testing_support::TestWorld t;
    engine::Vec2 pointer{900, 420};
};

}  // namespace menus_testing
