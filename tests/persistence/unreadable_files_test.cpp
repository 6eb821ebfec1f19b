// A player's file that is there but cannot be read is never overwritten: it stays where it is
// and nothing is written in its place for the rest of the run, or, when its backup is good,
// the state comes from the backup and replaces it (the file itself kept aside).

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "persistence/player_file_kinds.hpp"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using testing_support::kSave;
using testing_support::kSettings;
using testing_support::LiveState;
using testing_support::PlayerFileKind;
using testing_support::SettingsFixture;

// Runs `body` as a user who does not own the test's files: in a child process that gave up
// root, or here when the tests do not run as root. The child's failures fail the test.
void AsAnotherUser(const SettingsFixture& f, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    fs::permissions(f.folder.path(), fs::perms::all);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        prctl(PR_SET_DUMPABLE, 1);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot become another user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failures as another user, above";
}

// Two ways a file can be there and unreadable.
struct InPlace {
    const char* name;
    // Puts the unreadable thing at `path`, from `text`.
    void (*make)(const std::string& path, const std::string& text);
    const char* cause;
    bool ownedByAnotherUser;
};

const InPlace kFolder{"a_folder_in_its_place",
                      [](const std::string& path, const std::string&) { fs::create_directory(path); },
                      "Is a directory", false};
// Like a file of another user's: readable by its owner only (or by nobody when not root).
const InPlace kForbidden{"permission_denied",
                         [](const std::string& path, const std::string& text) {
                             engine::Files::WriteAtomic(path, text);
                             chmod(path.c_str(), geteuid() == 0 ? 0600 : 0000);
                         },
                         "Permission denied", true};

// The file as the test can see it afterwards.
std::string Contents(const SettingsFixture& f, const std::string& name) {
    std::string path = f.folder.File(name);
    if (fs::is_directory(path)) return fs::is_empty(path) ? "<empty folder>" : "<folder>";
    chmod(path.c_str(), 0600);
    return f.folder.Read(name);
}

void RunUnder(const InPlace& way, const SettingsFixture& f, const std::function<void()>& body) {
    if (way.ownedByAnotherUser)
        AsAnotherUser(f, body);
    else
        body();
}

using InPlaceParam = std::tuple<const PlayerFileKind*, InPlace>;

std::string InPlaceName(const ::testing::TestParamInfo<InPlaceParam>& info) {
    return testing_support::KindName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

class UnreadableInPlaceTest : public ::testing::TestWithParam<InPlaceParam> {};

TEST_P(UnreadableInPlaceTest, IsLeftAloneAndNeverWrittenInThisRun) {
    const auto& [kind, way] = GetParam();
    SettingsFixture f;
    way.make(f.folder.File(kind->file), kind->goodText);
    RunUnder(way, f, [&, kind = kind, way = way] {
        engine::GameObject& owner = f.t.Build(kind->object);
        EXPECT_EQ(LiveState(*kind), kind->freshState);
        std::string path = f.folder.File(kind->file);
        auto errors = f.log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0],
                  path + " is unreadable (" + way.cause + "); started afresh and left it as it is");
        EXPECT_EQ(errors[1], path +
                                 " will not be written in this run, so that no file the game could not "
                                 "read is overwritten");
        f.log.Clear();
        engine::SendMessage(owner, "Save");
        engine::SendMessage(owner, "Save");
        EXPECT_TRUE(f.log.entries().empty());
        EXPECT_EQ(f.folder.Names(), std::vector<std::string>{kind->file});
    });
    EXPECT_EQ(Contents(f, kind->file), way.ownedByAnotherUser ? kind->goodText : "<empty folder>");
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableInPlaceTest,
                         ::testing::Combine(::testing::Values(&kSave, &kSettings),
                                            ::testing::Values(kFolder, kForbidden)),
                         InPlaceName);

class RestoredFromTheBackupTest : public ::testing::TestWithParam<InPlaceParam> {};

// The file cannot be read but its backup holds the progress: two starts later, the progress
// is still there, in the file and in the backup.
TEST_P(RestoredFromTheBackupTest, KeepsTheFileAsideAndWritesTheRestoredStateAtOnce) {
    const auto& [kind, way] = GetParam();
    SettingsFixture f;
    std::string bak = std::string(kind->file) + ".bak";
    f.folder.Write(bak, kind->goodText);
    way.make(f.folder.File(kind->file), "{\"the newest\":");
    std::string path = f.folder.File(kind->file);
    auto aside = [&] {
        std::vector<std::string> names = f.folder.Names();
        return names.size() == 3 ? names[2] : "<none>";
    };
    RunUnder(way, f, [&, kind = kind, way = way] {
        for (int start = 0; start < 2; ++start) {
            testing_support::TestWorld world;
            engine::LogCapture log;
            engine::GameObject& owner = world.Build(kind->object);
            EXPECT_EQ(LiveState(*kind), kind->goodState) << "start " << start;
            EXPECT_EQ(aside().rfind(std::string(kind->file) + ".unreadable-", 0), 0u) << aside();
            if (start == 0) {
                EXPECT_EQ(log.Messages(LogLevel::Warning),
                          std::vector<std::string>{path + " is unreadable (" + way.cause + "); kept it as " +
                                                   f.folder.File(aside()) + " and restored the state from " +
                                                   path + ".bak"});
                EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
            }
            engine::SendMessage(owner, "Save");
            EXPECT_EQ(f.folder.Names(), (std::vector<std::string>{kind->file, bak, aside()}));
        }
    });
    EXPECT_EQ(Contents(f, aside()), way.ownedByAnotherUser ? "{\"the newest\":" : "<empty folder>");
}

INSTANTIATE_TEST_SUITE_P(Files, RestoredFromTheBackupTest,
                         ::testing::Combine(::testing::Values(&kSave, &kSettings),
                                            ::testing::Values(kFolder, kForbidden)),
                         InPlaceName);

struct BadPair {
    const char* name;
    const char* file;                 // null: a folder in the file's place
    const char* backup;               // null: a folder in the backup's place
    std::vector<std::string> errors;  // with <file>, <bak> for the paths and <aside> for the copy
    bool writable;
};

class UnreadableBackupTest : public ::testing::TestWithParam<BadPair> {};

// A backup that cannot be loaded either: kept aside like the file when its text is bad, left
// alone (and nothing written) when it cannot be read at all.
TEST_P(UnreadableBackupTest, IsTreatedLikeTheFile) {
    const BadPair& p = GetParam();
    SettingsFixture f;
    auto put = [&](const std::string& name, const char* text) {
        if (text)
            f.folder.Write(name, text);
        else
            fs::create_directory(f.folder.File(name));
    };
    put("save.json", p.file);
    put("save.json.bak", p.backup);
    engine::GameObject& owner = f.t.Build(kSave.object);
    EXPECT_EQ(LiveState(kSave), kSave.freshState);
    std::string path = f.folder.File("save.json");
    auto errors = f.log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), p.errors.size());
    for (size_t i = 0; i < errors.size(); ++i) {
        std::string expected = p.errors[i];
        for (auto [from, to] :
             {std::pair<std::string, std::string>{"<file>", path}, {"<bak>", path + ".bak"}})
            for (size_t at; (at = expected.find(from)) != std::string::npos;)
                expected.replace(at, from.size(), to);
        size_t at = expected.find("<aside>");
        if (at == std::string::npos) {
            EXPECT_EQ(errors[i], expected);
            continue;
        }
        // The copy is named after the file the message is about, which it starts with.
        std::string prefix = expected.substr(0, at), suffix = expected.substr(at + 7);
        std::string subject = expected.substr(0, expected.find(' '));
        ASSERT_GE(errors[i].size(), prefix.size() + suffix.size()) << errors[i];
        EXPECT_EQ(errors[i].substr(0, prefix.size()), prefix) << errors[i];
        EXPECT_EQ(errors[i].substr(errors[i].size() - suffix.size()), suffix) << errors[i];
        EXPECT_EQ(errors[i].substr(prefix.size()).rfind(subject + ".unreadable-", 0), 0u) << errors[i];
    }
    f.log.Clear();
    engine::SendMessage(owner, "Save");
    EXPECT_EQ(f.log.Contains("Game saved."), p.writable);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableBackupTest,
    ::testing::Values(
        BadPair{"both_damaged",
                "[",
                "{",
                {"<bak> is unreadable (not well-formed JSON (at byte 2)); kept it as <aside>",
                 "<file> is unreadable (not well-formed JSON (at byte 2)); kept it as <aside> and started "
                 "afresh"},
                true},
        BadPair{
            "damaged_file_and_a_backup_that_cannot_be_read",
            "[",
            nullptr,
            {"<bak> is unreadable (Is a directory)",
             "<file> will not be written in this run, so that no file the game could not read is overwritten",
             "<file> is unreadable (not well-formed JSON (at byte 2)); kept it as <aside> and started "
             "afresh"},
            false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
