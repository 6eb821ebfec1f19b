// The player's files survive bad content, failed writes and a kill at any moment: an
// unreadable file is kept aside, every write keeps the previous file as the backup.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/files/files.hpp"
#include "game/persistence/save_file.hpp"
#include "persistence/player_file_kinds.hpp"

namespace {

using nlohmann::json;
using testing_support::kSave;
using testing_support::kSettings;
using testing_support::PlayerFileKind;

// Arrays nested `depth` deep.
std::string Nested(int depth) {
    // The brackets balance, so the text is well-formed JSON and only its depth can be refused.
    // Nested(2) gives [[]].
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// One case: the text put in the player's file, and the part of the error message that must explain
// why it was refused. The name becomes the name of the test.
struct Unreadable {
    const char* name;
    const PlayerFileKind* kind;
    std::string text;
    const char* problem;
};

class UnreadableFileTest : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableFileTest, IsKeptAsideAndTheGameStartsAfresh) {
    const Unreadable& p = GetParam();
    testing_support::SettingsFixture f;
    // Written before Build, because the owning component reads its file while it is being built.
    f.folder.Write(p.kind->file, p.text);
    f.t.Build(p.kind->object);

    std::vector<std::string> names = f.folder.Names();
    // Exactly one name means the bad file was moved, not copied, and that no fresh file was
    // written in its place. It is an ASSERT because names[0] is used next.
    ASSERT_EQ(names.size(), 1u);
    // rfind from position 0 can match only at the start, so 0 means "begins with". What follows
    // the dash is left open.
    EXPECT_EQ(names[0].rfind(std::string(p.kind->file) + ".unreadable-", 0), 0u) << names[0];
    EXPECT_EQ(f.folder.Read(names[0]), p.text);
    auto errors = f.log.Messages(engine::LogLevel::Error);
    // The single error must tell the player which file was bad, what was wrong with it and under
    // which name it was kept.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(f.folder.File(p.kind->file)), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(p.problem), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(names[0]), std::string::npos) << errors[0];
    if (p.kind == &kSave) {
        EXPECT_TRUE(game::SaveState::Current->CourseIds.empty());
        EXPECT_EQ(game::SaveState::Current->UsedStars, 0);
    } else {
        EXPECT_EQ(game::Settings::Current->CurrentLanguage, "en");
        EXPECT_TRUE(game::Settings::Current->Fullscreen);
    }
}

// Some values sit just past a limit. 4294967296 is 2^32, one more than 32 bits can hold. 1e999 is
// too large even for a double and fails without a field name, while 1e300 fits a double but not a
// float and is reported under its field. The byte \xc3 opens a two-byte UTF-8 sequence that \x28
// cannot continue. In settings_nested_too_deep the text before the arrays is 15 bytes, so level
// 257 opens at byte 15 + 256 = 271.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        Unreadable{"save_truncated", &kSave, R"({"TotalStars":3,"CourseIds":["1-)", "not well-formed JSON"},
        Unreadable{"save_array", &kSave, "[1,2]", "the top level must be an object, not array"},
        Unreadable{"save_string_for_int", &kSave,
                   R"({"UsedStars":"3","CourseIds":[],"CourseAchievements":[]})",
                   "\"UsedStars\" must be an integer"},
        Unreadable{"save_number_in_ids", &kSave, R"({"CourseIds":[1],"CourseAchievements":[1]})",
                   "\"CourseIds\"[0] must be a string"},
        Unreadable{"save_huge_record", &kSave, R"({"CourseIds":["1-1"],"CourseAchievements":[4294967296]})",
                   "\"CourseAchievements\"[0] must be an integer"},
        Unreadable{"save_not_utf8", &kSave, "{\"LastPlayedCourseId\":\"\xc3\x28\"}", "not well-formed JSON"},
        Unreadable{"save_empty", &kSave, "", "not well-formed JSON"},
        Unreadable{"save_number_overflow", &kSave, R"({"UsedStars":1e999})",
                   "a number is too large for JSON"},
        // Inside the top-level object, the 257th level opens at byte 13 + 256.
        Unreadable{"save_nested_too_deep", &kSave, R"({"CourseIds":)" + Nested(300) + "}",
                   "nested deeper than 256 levels (at byte 269)"},
        Unreadable{"settings_nested_too_deep", &kSettings, R"({"MusicVolume":)" + Nested(100000) + "}",
                   "nested deeper than 256 levels (at byte 271)"},
        Unreadable{"settings_garbage", &kSettings, "\x01\x02", "not well-formed JSON"},
        Unreadable{"settings_number", &kSettings, "42", "the top level must be an object, not number"},
        Unreadable{"settings_bool_as_number", &kSettings, R"({"Fullscreen":1})",
                   "\"Fullscreen\" must be true or false"},
        Unreadable{"settings_huge_volume", &kSettings, R"({"MusicVolume":1e300})",
                   "\"MusicVolume\" must be a number"}),
    [](const auto& info) { return std::string(info.param.name); });

class PlayerFileWriteTest : public ::testing::TestWithParam<const PlayerFileKind*> {};

TEST_P(PlayerFileWriteTest, EveryWriteKeepsThePreviousFileAsTheBackup) {
    const PlayerFileKind& kind = *GetParam();
    testing_support::SettingsFixture f;
    // Holds keys of both kinds, so one text can be loaded as either file; keys foreign to a kind
    // do not make it unreadable.
    std::string original =
        R"({"LastPlayedCourseId":"1-1","CourseIds":[],"CourseAchievements":[],"MusicVolume":1})";
    f.folder.Write(kind.file, original);
    engine::GameObject& owner = f.t.Build(kind.object);
    std::string bak = std::string(kind.file) + ".bak";
    engine::SendMessage(owner, "Save");
    EXPECT_EQ(f.folder.Read(bak), original);
    std::string first = f.folder.Read(kind.file);
    // The save writes the text anew from the live state, so it differs from the original. That
    // difference lets the next backup show which of the two it holds.
    EXPECT_NE(first, original);
    engine::SendMessage(owner, "Save");
    // The backup goes back one write only: the second save replaces the original in it with the
    // first save.
    EXPECT_EQ(f.folder.Read(bak), first);
    // The full list also shows that no temporary file is left behind and that nothing was put
    // aside as unreadable.
    EXPECT_EQ(f.folder.Names(), (std::vector<std::string>{kind.file, bak}));
}

TEST_P(PlayerFileWriteTest, AFailedWriteIsLoggedAndLeavesFileAndStateAsTheyWere) {
    const PlayerFileKind& kind = *GetParam();
    testing_support::SettingsFixture f;
    engine::GameObject& owner = f.t.Build(kind.object);
    // A first save that succeeds, so there is a file whose content the failed one could damage.
    engine::SendMessage(owner, "Save");
    std::string before = f.folder.Read(kind.file);
    // A folder where the temporary file would go makes the write fail, even for root.
    std::filesystem::create_directory(f.folder.File(std::string(kind.file) + ".tmp"));
    // Makes the live save state differ from the file, so a write that got through would show.
    // Current is null when only the settings were built.
    if (game::SaveState::Current) game::SaveState::Current->UsedStars = 7;
    f.log.Clear();
    engine::SendMessage(owner, "Save");
    EXPECT_EQ(f.folder.Read(kind.file), before);
    auto errors = f.log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Could not write " + f.folder.File(kind.file), 0), 0u) << errors[0];
    // A failed save must not also log an Info message, as if it had worked.
    EXPECT_TRUE(f.log.Messages(engine::LogLevel::Info).empty());
    if (game::SaveState::Current) {
        // The failure does not roll back the state in memory, so a later save can still write it.
        EXPECT_EQ(game::SaveState::Current->UsedStars, 7);
    }
}

TEST_P(PlayerFileWriteTest, AFailedBackupStopsTheWrite) {
    const PlayerFileKind& kind = *GetParam();
    testing_support::SettingsFixture f;
    f.folder.Write(kind.file, kind.goodText);
    engine::GameObject& owner = f.t.Build(kind.object);
    // A folder where the backup's temporary file would go makes keeping the backup fail.
    std::string bak = std::string(kind.file) + ".bak";
    // Made after Build, so loading is not affected and only the save runs into it.
    std::filesystem::create_directory(f.folder.File(bak + ".tmp"));
    f.log.Clear();
    engine::SendMessage(owner, "Save");
    // The backup is made before the file is replaced. If it fails, the write is not tried, and the
    // only good copy stays as it was.
    EXPECT_EQ(f.folder.Read(kind.file), kind.goodText);
    EXPECT_EQ(f.folder.Read(bak), "<none>");
    auto errors = f.log.Messages(engine::LogLevel::Error);
    // One error, not two: the write that was skipped does not report a failure of its own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Could not keep " + f.folder.File(bak), 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(f.folder.File(kind.file) + " is not written"), std::string::npos) << errors[0];
    EXPECT_TRUE(f.log.Messages(engine::LogLevel::Info).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PlayerFileWriteTest, ::testing::Values(&kSave, &kSettings),
                         [](const auto& info) { return testing_support::KindName(info.param); });

// How the player's file name leads to the file: links, relative to the data folder, each
// to the next; the last one's target is "elsewhere/real.json".
struct Links {
    const char* name;
    std::vector<std::string> targets;  // of the file's name, then of each further link
    bool targetExists;
};

class LinkedFileTest : public ::testing::TestWithParam<std::tuple<const PlayerFileKind*, Links>> {};

TEST_P(LinkedFileTest, IsReadAndWrittenThroughTheLinks) {
    const auto& [kind, links] = GetParam();
    testing_support::SettingsFixture f;
    namespace fs = std::filesystem;
    fs::create_directory(f.folder.File("elsewhere"));
    std::string real = f.folder.File("elsewhere/real.json");
    if (links.targetExists) f.folder.Write("elsewhere/real.json", kind->goodText);
    std::vector<std::string> names = {kind->file};
    // Makes one link per target and collects the names of the links in names. The word "absolute"
    // is replaced by the full path of real.json, known only at run time. For {"other.json",
    // "absolute"} save.json points to other.json, which points to real.json, and names ends as
    // save.json and other.json.
    for (const std::string& target : links.targets) {
        std::string to = target == "absolute" ? real : target;
        // A link may be made before its target exists, which to_no_file_yet relies on.
        fs::create_symlink(to, f.folder.File(names.back()));
        if (target != "absolute" && target != "elsewhere/real.json") names.push_back(target);
    }
    engine::GameObject& owner = f.t.Build(kind->object);
    // Shows that loading followed the links, and that a link leading to no file counts as having
    // no file.
    EXPECT_EQ(testing_support::LiveState(*kind), links.targetExists ? kind->goodState : kind->freshState);

    engine::SendMessage(owner, "Save");
    std::string first = f.folder.Read("elsewhere/real.json");
    // Two saves of the same state: the first may have no previous file to keep, but after the
    // second the file and its backup must both equal the first.
    engine::SendMessage(owner, "Save");
    // A rename onto the link's own path would replace the link with a plain file, and the real
    // file would no longer be updated.
    for (const std::string& name : names)
        EXPECT_TRUE(fs::is_symlink(f.folder.File(name))) << name;
    EXPECT_NE(first, "<none>");
    EXPECT_EQ(f.folder.Read("elsewhere/real.json"), first);
    // The backup belongs beside the real file, not beside the link.
    EXPECT_EQ(f.folder.Read("elsewhere/real.json.bak"), first);
    std::vector<std::string> expected = names;
    expected.push_back("elsewhere");
    std::sort(expected.begin(), expected.end());
    // Only the links and the folder remain in the data folder, so no temporary or backup file was
    // made next to the links.
    EXPECT_EQ(f.folder.Names(), expected);
    EXPECT_TRUE(f.log.Messages(engine::LogLevel::Error).empty());
}

// Two kinds times four chains of links give eight tests, with names such as save_absolute.
INSTANTIATE_TEST_SUITE_P(
    Files, LinkedFileTest,
    ::testing::Combine(::testing::Values(&kSave, &kSettings),
                       ::testing::Values(Links{"absolute", {"absolute"}, true},
                                         Links{"relative", {"elsewhere/real.json"}, true},
                                         Links{"through_another_link", {"other.json", "absolute"}, true},
                                         Links{"to_no_file_yet", {"elsewhere/real.json"}, false})),
    [](const auto& info) {
        return testing_support::KindName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// A child saves a new state as fast as it can and reports each finished save on a pipe; it is
// killed at a random moment. The file must then hold the last reported state or the next.
TEST(SaveCrashTest, AKillAtAnyMomentLeavesTheNewestOrThePreviousSave) {
    testing_support::TempDataFolder folder;
    // The fixed seed repeats the same delays in each run; where in a save the kill lands still
    // depends on scheduling.
    std::mt19937 random(20240611);
    for (int round = 0; round < 100; ++round) {
        int reports[2];
        // The pipe must exist before the fork, so that both processes hold its ends.
        ASSERT_EQ(pipe(reports), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            testing_support::TestWorld t;
            auto& save =
                *t.Build({{"components", {{{"type", "SaveState"}}}}}).GetComponent<game::SaveState>();
            // Has no end: the child leaves it only by being killed or through _exit, so it never
            // runs on into the parent's checks.
            for (int i = 1;; ++i) {
                save.LastPlayedCourseId = std::to_string(i);
                save.CourseIds = {save.LastPlayedCourseId};
                // One record for the one course id, so the two lists pair up in each state that is
                // saved.
                save.CourseAchievements = {game::Achievements::Star_CourseClear};
                save.Save();
                // The number is sent only after Save has returned, so a reported state is already
                // on disk. _exit ends the child without running destructors or exit handlers it
                // copied from the parent.
                if (write(reports[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // The parent must drop its copy of the write end, or the draining loop below would wait
        // forever instead of seeing the end of the pipe once the child is dead.
        close(reports[1]);
        int last = 0;
        // Blocks until the first save is reported, so last is at least 1 and the file holds a
        // state of this round, not one left by the round before.
        ASSERT_EQ(read(reports[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        // Once the child is gone no more reports can arrive, so the loop below reads all there are
        // and last ends as the newest.
        waitpid(child, nullptr, 0);
        for (int n; read(reports[0], &n, sizeof n) == sizeof n;)
            last = n;
        close(reports[0]);

        // Both files must be whole after the kill. A missing backup is accepted only in the first
        // round with one reported save; later rounds start with the files of the round before,
        // since the folder is shared.
        for (const char* name : {"save.json", "save.json.bak"}) {
            // The first save of all has no previous file to keep.
            if (round == 0 && last == 1 && !engine::Files::Exists(folder.File(name))) continue;
            game::SaveProgress progress;
            auto reading = game::ReadSaveFile(folder.Read(name), progress);
            ASSERT_FALSE(reading.problem) << "round " << round << ", " << name << ": " << *reading.problem;
            ASSERT_TRUE(reading.listsPaired) << "round " << round << ", " << name;
        }
        game::SaveProgress newest;
        game::ReadSaveFile(folder.Read("save.json"), newest);
        std::string id = newest.LastPlayedCourseId;
        // If last is 41, the child may have died after writing 42 but before reporting it, so 41
        // and 42 both pass. 40 would mean a reported save was lost.
        EXPECT_TRUE(id == std::to_string(last) || id == std::to_string(last + 1))
            << "round " << round << ": saved " << id << ", last reported " << last;
    }
}

}  // namespace
