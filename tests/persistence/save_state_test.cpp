// The save state: loading, star counting, unlocking, migrations, the saved bytes, and the one
// live instance.

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.hpp"
#include "game/core/event_manager.hpp"
#include "game/persistence/save_state.hpp"
#include "support/temp_data_folder.hpp"
#include "support/test_world.hpp"

namespace {

using game::GlobalEvents;
using game::SaveState;
using A = game::Achievements;
using nlohmann::json;

// Keeps every broadcast star count in order, so a test can check how many broadcasts there were as
// well as their values.
class StarRecorder : public engine::Component {
public:
    std::vector<int> counts;
    void OnStars(int count) { counts.push_back(count); }
};

// Members are destroyed in reverse order, so the world goes before the temporary folder it may
// still use.
class SaveStateTest : public ::testing::Test {
protected:
    // Subscribes before any SaveState is built, because loading already broadcasts a count. The
    // recorder's object is kept across scene loads, so the pointer is still good in the scene
    // tests and in the destructor.
    SaveStateTest() {
        engine::GameObject& object = t.world.CreateObject("Recorder");
        t.world.DontDestroyOnLoad(object);
        recorder = &object.AddComponent<StarRecorder>();
        GlobalEvents::OnStarCountChanged.Subscribe(recorder, &StarRecorder::OnStars);
    }
    // The event is static and outlives the test, so it must not keep a pointer to the recorder.
    // This body runs before the members are destroyed, while the recorder still exists.
    ~SaveStateTest() override {
        GlobalEvents::OnStarCountChanged.Unsubscribe(recorder, &StarRecorder::OnStars);
    }

    // Loading happens inside Build, so the file has to be in the folder before this call and the
    // result can be checked without running a frame. Don't use it while another SaveState is live:
    // the new one would remove itself as a copy.
    SaveState& Create() {
        return *t.Build({{"name", "Persistence"}, {"components", {{{"type", "SaveState"}}}}})
                    .GetComponent<SaveState>();
    }
    SaveState& CreateFrom(const json& file) {
        folder.Write("save.json", file.dump());
        return Create();
    }
    // Reads from disk each time, so it shows what was really written and not the state in memory.
    json Saved() const { return json::parse(folder.Read("save.json")); }

    testing_support::TempDataFolder folder;
    testing_support::TestWorld t;
    engine::LogCapture log;
    StarRecorder* recorder = nullptr;
};

TEST_F(SaveStateTest, WithoutAFileStartsEmptyAndWritesNothing) {
    SaveState& save = Create();
    EXPECT_EQ(SaveState::Current.get(), &save);
    EXPECT_EQ(save.FormatVersion, 1.0f);
    EXPECT_EQ(save.GameVersion, 1.3f);
    EXPECT_EQ(save.TotalStars, 0);
    EXPECT_EQ(save.UsedStars, 0);
    EXPECT_TRUE(save.CourseIds.empty());
    EXPECT_TRUE(save.CourseAchievements.empty());
    EXPECT_EQ(save.LastPlayedCourseId, "");
    // One broadcast of 0 is expected even though nothing was loaded, so listeners get a starting
    // value.
    EXPECT_EQ(recorder->counts, std::vector<int>{0});
    EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

TEST_F(SaveStateTest, CountsOnlyTheThreeStarBitsAndReplacesTheStoredTotal) {
    struct Case {
        std::vector<int> records;
        int stars;
    };
    // Bits 1, 2 and 4 count as a star each and bit 8 counts for nothing. So 15 gives 3 and 9 (8 +
    // 1) gives 1, 4 in all. The stored total of 99 must not show up in any case, not even with
    // empty lists.
    for (const Case& c : std::vector<Case>{{{7}, 3}, {{8}, 0}, {{15, 9}, 4}, {{1, 2, 4}, 3}, {{}, 0}}) {
        std::vector<std::string> ids;
        // The two lists are paired by index, so there is one id for each record.
        for (size_t i = 0; i < c.records.size(); ++i)
            ids.push_back("1-" + std::to_string(i + 1));
        // A world for each case: it ends with the round and takes its SaveState along, so the next
        // one is not treated as a copy of a live instance.
        testing_support::TestWorld world;
        folder.Write("save.json", json{{"GameVersion", 1.3},
                                       {"TotalStars", 99},
                                       {"CourseIds", ids},
                                       {"CourseAchievements", c.records}}
                                      .dump());
        auto& save = *world.Build({{"components", {{{"type", "SaveState"}}}}}).GetComponent<SaveState>();
        EXPECT_EQ(save.TotalStars, c.stars) << json(c.records);
    }
}

TEST_F(SaveStateTest, UnlockingAddsFlagsAppendsNewCoursesAndAlwaysBroadcasts) {
    SaveState& save = CreateFrom({{"CourseIds", {"1-1", "2-3"}}, {"CourseAchievements", {7, 1}}});
    save.UnlockAchievement("2-3", A::Star_TimeLimit);
    // The course starts with 1 (course clear), and the time limit star is added to it: 1 | 2 = 3.
    // The earlier flag must survive.
    EXPECT_EQ(save.GetAchievements("2-3"), A::Star_CourseClear | A::Star_TimeLimit);
    // This flag is already set, so the record stays 3, yet a broadcast still follows.
    save.UnlockAchievement("2-3", A::Star_CourseClear);
    EXPECT_EQ(save.GetAchievements("2-3"), static_cast<A>(3));
    save.UnlockAchievement("4-1", A::Star_Collectibles);
    EXPECT_EQ(save.CourseIds, (std::vector<std::string>{"1-1", "2-3", "4-1"}));
    EXPECT_EQ(save.CourseAchievements,
              (std::vector<A>{static_cast<A>(7), static_cast<A>(3), A::Star_Collectibles}));
    EXPECT_EQ(save.GetAchievements("4-2"), A::Nothing);
    // Loading gives 3 stars for the 7 and 1 for the 1, so 4. The time limit star makes 5, the
    // repeated unlock sends 5 again, and the new course 4-1 makes 6.
    EXPECT_EQ(recorder->counts, (std::vector<int>{4, 5, 5, 6}));
    // Unlocking does not save.
    EXPECT_EQ(Saved()["CourseIds"].size(), 2u);
}

TEST_F(SaveStateTest, WritesOneCompactLineInTheFixedMemberOrder) {
    SaveState& save = Create();
    save.UnlockAchievement("2-3", A::Star_CourseClear | A::Star_TimeLimit | A::Star_Collectibles);
    save.UsedStars = 2;
    save.LastPlayedCourseId = "2-3";
    save.Save();
    // The comparison is byte for byte, so it fixes member order, spacing and number format. The
    // version is a float, and 1.3f widened to a double would print as 1.2999999523162842, so it
    // has to be written at float precision to come out as 1.3.
    EXPECT_EQ(folder.Read("save.json"),
              R"({"FormatVersion":1.0,"GameVersion":1.3,"TotalStars":3,"UsedStars":2,"CourseIds":["2-3"],)"
              R"("CourseAchievements":[7],"LastPlayedCourseId":"2-3"})");
    EXPECT_TRUE(log.Contains("Game saved."));
}

TEST_F(SaveStateTest, ACurrentFileLoadsUnmigratedWithUsedStarsClampedToTheStoredTotal) {
    // dump() puts the keys in alphabetical order, unlike the order the game writes. If loading
    // rewrote the file, even with the same values, the text comparison at the end would fail.
    std::string text = json{{"FormatVersion", 1.0},       {"GameVersion", 1.3},
                            {"TotalStars", 40},           {"UsedStars", 50},
                            {"CourseIds", {"1-1"}},       {"CourseAchievements", {1}},
                            {"LastPlayedCourseId", "1-1"}}
                           .dump();
    folder.Write("save.json", text);
    SaveState& save = Create();
    // The clamp uses the total stored in the file, min(50, 40) = 40, and not the recount from the
    // records, which is 1. After loading, UsedStars can therefore be larger than TotalStars.
    EXPECT_EQ(save.UsedStars, 40);
    EXPECT_EQ(save.TotalStars, 1);
    // The whole list is compared, so a migration or a save during loading would fail here too.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Loaded save state. Format version=1 Game version=1.3"});
    EXPECT_EQ(folder.Read("save.json"), text);
}

TEST_F(SaveStateTest, AFileOlderThan02IsWipedAndRewrittenAtOnce) {
    std::vector<std::string> ids;
    for (int i = 1; i <= 10; ++i)
        ids.push_back("1-" + std::to_string(i));
    // The file has no FormatVersion, yet the log below reports 1: a missing key keeps its default.
    SaveState& save = CreateFrom({{"GameVersion", 0.1},
                                  {"UsedStars", 5},
                                  {"CourseIds", ids},
                                  {"CourseAchievements", std::vector<int>(10, 7)}});
    EXPECT_TRUE(save.CourseIds.empty());
    EXPECT_EQ(save.UsedStars, 0);
    EXPECT_EQ(save.TotalStars, 0);
    // A wiped state points at the first course, unlike a start without a file, where this id is
    // empty.
    EXPECT_EQ(save.LastPlayedCourseId, "1-1");
    EXPECT_EQ(folder.Read("save.json"),
              R"({"FormatVersion":1.0,"GameVersion":1.3,"TotalStars":0,"UsedStars":0,"CourseIds":[],)"
              R"("CourseAchievements":[],"LastPlayedCourseId":"1-1"})");
    // The first message shows the version found in the file, so it must be logged before migrating
    // changes it to 1.3. The step to v1.3 is not announced for a file that was wiped.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Loaded save state. Format version=1 Game version=0.1",
                                        "Migrating save state to v0.2", "Game saved."}));
}

TEST_F(SaveStateTest, AFileOf12LosesCourse12_4AndIsRewrittenAtOnce) {
    SaveState& save = CreateFrom({{"GameVersion", 1.2},
                                  {"CourseIds", {"1-1", "12-4", "3-2"}},
                                  {"CourseAchievements", {1, 7, 3}},
                                  {"LastPlayedCourseId", "3-2"}});
    // The record at the same index has to go with the id, or 3-2 would inherit the 7 of 12-4. What
    // is left is 1 and 3, so 1 + 2 = 3 stars.
    EXPECT_EQ(save.CourseIds, (std::vector<std::string>{"1-1", "3-2"}));
    EXPECT_EQ(save.TotalStars, 3);
    EXPECT_EQ(Saved()["CourseIds"], json({"1-1", "3-2"}));
    EXPECT_EQ(Saved()["CourseAchievements"], json({1, 3}));
    EXPECT_EQ(Saved()["GameVersion"], 1.3);
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Loaded save state. Format version=1 Game version=1.2",
                                        "Migrating save state to v1.3", "Game saved."}));
}

TEST_F(SaveStateTest, UnpairedListsStartEmptyButKeepTheOtherFieldsAndTheFile) {
    // Two ways to be unpaired: the second list is missing, or it has two records for one id.
    for (const json& file : {json{{"UsedStars", 50}, {"LastPlayedCourseId", "2-2"}, {"CourseIds", {"1-1"}}},
                             json{{"UsedStars", 50},
                                  {"LastPlayedCourseId", "2-2"},
                                  {"CourseIds", {"1-1"}},
                                  {"CourseAchievements", {7, 7}}}}) {
        // The log belongs to the fixture and is shared by both rounds, so messages of the first
        // must not count in the second.
        log.Clear();
        testing_support::TestWorld world;
        folder.Write("save.json", file.dump());
        auto& save = *world.Build({{"components", {{{"type", "SaveState"}}}}}).GetComponent<SaveState>();
        EXPECT_TRUE(save.CourseIds.empty());
        EXPECT_TRUE(save.CourseAchievements.empty());
        EXPECT_EQ(save.TotalStars, 0);
        // The 50 stays as it is although the file stores no total: the clamp to the stored total
        // does not touch it here.
        EXPECT_EQ(save.UsedStars, 50);
        EXPECT_EQ(save.LastPlayedCourseId, "2-2");
        // Loading such a file is silent, without even the usual "Loaded save state" line. The
        // warning about dropped records comes with the first save.
        EXPECT_TRUE(log.entries().empty()) << file;
        EXPECT_EQ(folder.Read("save.json"), file.dump());
    }
}

// One file and what should become of it. The rule is the exact start of the warning, and
// writtenAtLoad tells whether a migration already rewrites the file while it loads.
struct Dropping {
    const char* name;
    json file;
    const char* rule;  // null: nothing is dropped
    bool writtenAtLoad;
};

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class DroppedProgressTest : public SaveStateTest, public ::testing::WithParamInterface<Dropping> {
protected:
    // Matches by prefix alone, since the rest of a copy's name is not fixed in advance. rfind with
    // position 0 is a "starts with" test.
    std::vector<std::string> Copies() const {
        std::vector<std::string> copies;
        for (const std::string& name : folder.Names())
            if (name.rfind("save.json.dropped-", 0) == 0) copies.push_back(name);
        return copies;
    }
};

// Progress that the rules drop is kept as the file was, before the first write, once: a
// later save (a second course started) leaves that copy alone.
TEST_P(DroppedProgressTest, IsKeptAsTheFileWasBeforeTheFirstWrite) {
    const Dropping& p = GetParam();
    std::string text = p.file.dump();
    folder.Write("save.json", text);
    SaveState& save = Create();
    // Without a migration, loading leaves the folder alone, and the copy is due only at this first
    // save. In the other cases Create() has already done the first write.
    if (!p.writtenAtLoad) {
        EXPECT_TRUE(Copies().empty());
        EXPECT_EQ(folder.Read("save.json"), text);
        save.Save();
    }
    // A second write in every case. It must not make another copy, which would hold the already
    // reduced state.
    save.LastPlayedCourseId = "1-2";
    save.Save();
    std::vector<std::string> copies = Copies();
    auto warnings = log.Messages(engine::LogLevel::Warning);
    // Nothing was dropped, so there must be no copy and no warning, even if a migration rewrote
    // the file.
    if (!p.rule) {
        EXPECT_TRUE(copies.empty());
        EXPECT_TRUE(warnings.empty());
        return;
    }
    // Has to stop the test on failure, because the next lines use copies[0].
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(folder.Read(copies[0]), text);
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(p.rule) + "; kept the file as it was as " +
                                                 folder.File(copies[0])});
}

// The last two cases drop nothing: a file with neither list has no records to lose, and a 1.2 file
// without 12-4 is rewritten but keeps all it had. The names become test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, DroppedProgressTest,
    ::testing::Values(
        Dropping{"older_than_0_2",
                 {{"GameVersion", 0.1},
                  {"UsedStars", 3},
                  {"CourseIds", {"1-1", "1-2"}},
                  {"CourseAchievements", {7, 7}}},
                 "The save file is older than version 0.2, so its progress was wiped",
                 true},
        Dropping{
            "lists_of_different_lengths",
            {{"CourseIds", {"1-1", "1-2"}}, {"CourseAchievements", {7}}},
            "The save file's course lists are missing or of different lengths, so its course records were "
            "dropped",
            false},
        Dropping{
            "a_list_missing",
            {{"GameVersion", 1.3}, {"CourseAchievements", {7}}},
            "The save file's course lists are missing or of different lengths, so its course records were "
            "dropped",
            false},
        Dropping{"course_12_4_of_1_2",
                 {{"GameVersion", 1.2}, {"CourseIds", {"12-4", "1-1"}}, {"CourseAchievements", {7, 1}}},
                 "The save file is older than version 1.3, so its record of 12-4 was dropped",
                 true},
        Dropping{"no_lists_at_all", {{"UsedStars", 3}}, nullptr, false},
        Dropping{"1_2_without_12_4",
                 {{"GameVersion", 1.2}, {"CourseIds", {"1-1"}}, {"CourseAchievements", {1}}},
                 nullptr,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStateTest, ACopyInALaterSceneRemovesItselfAndTheFirstSurvives) {
    SaveState& first = CreateFrom({{"CourseIds", {"1-1"}}, {"CourseAchievements", {1}}});
    // This unlock is not saved, so the file still holds one course. The two stars and two courses
    // expected below show that the first instance kept its memory and did not reload.
    first.UnlockAchievement("1-2", A::Star_CourseClear);
    engine::Scenes(t.world).LoadSceneNow(
        "Scene-Next", {{"objects", {{{"name", "Copy"}, {"components", {{{"type", "SaveState"}}}}}}}},
        "next.json");
    // Removal takes effect by the end of a frame, so the copy is looked for after one has run.
    t.Frames(1);
    EXPECT_EQ(SaveState::Current.get(), &first);
    EXPECT_EQ(first.TotalStars, 2);
    EXPECT_EQ(first.CourseIds.size(), 2u);
    // The copy removes its component and leaves its object in the scene.
    ASSERT_NE(t.world.Find("Copy"), nullptr);
    EXPECT_EQ(t.world.Find("Copy")->GetComponent<SaveState>(), nullptr);
}

TEST_F(SaveStateTest, StartingTheSameCourseTwiceSavesOnlyTheFirstTime) {
    // The scene brings its own SaveState, so the second load also creates a copy that has to give
    // way to the first.
    json scene = {{"objects",
                   {{{"name", "Persistence"}, {"components", {{{"type", "SaveState"}}}}},
                    {{"name", "Course"}, {"components", {{{"type", "CourseProperties"}}}}}}}};
    // The course id comes from the scene name. The first round changes the last played course from
    // empty to 3-7 and saves; the second finds 3-7 already there and must not write again.
    for (int i = 0; i < 2; ++i) {
        engine::Scenes(t.world).LoadSceneNow("Scene-Course-3-7", scene, "course.json");
        t.Frames(1);
    }
    EXPECT_EQ(SaveState::Current->LastPlayedCourseId, "3-7");
    EXPECT_EQ(Saved()["LastPlayedCourseId"], "3-7");
    auto infos = log.Messages(engine::LogLevel::Info);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Game saved."), 1);
    // A scene that is not a course leaves the save state alone.
    engine::Scenes(t.world).LoadSceneNow("Scene-CourseSelect", scene, "select.json");
    t.Frames(1);
    EXPECT_EQ(SaveState::Current->LastPlayedCourseId, "3-7");
}

}  // namespace
