// The data folder and whole-file reads: what a name designates and why it cannot be read.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/files.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Runs engine::Files against a fresh temporary folder in each case, through two tables of
// parameters. The first table sets HOME and XDG_DATA_HOME and checks which data folder is chosen.
// The second makes an entry called "name" in the folder, then compares the outcome of Read and the
// path from Resolve with the row.
struct XdgCase {
    const char* name;
    const char* xdgDataHome;  // "<dir>" stands for the test's folder
    const char* folder;       // below the test's folder
};

class DataFolderTest : public ::testing::TestWithParam<XdgCase> {};

TEST_P(DataFolderTest, FollowsTheXdgRules) {
    const XdgCase& p = GetParam();
    testing_support::TempDir dir;
    std::string xdg = p.xdgDataHome;
    // The temporary path is known only at run time, so the table carries a five-character marker:
    // "<dir>/data" becomes that path followed by "/data".
    if (xdg.rfind("<dir>", 0) == 0) xdg.replace(0, 5, dir.path().string());
    testing_support::ScopedEnv env{{"HOME", dir.File("home")}, {"XDG_DATA_HOME", xdg}};
    engine::Files::SetApplication("cometshot", "cometshot");
    engine::Files::SetDataFolder("");
    std::string expected = dir.File(p.folder);
    EXPECT_EQ(engine::Files::DataFolder(), expected);
    // Nothing in the test makes this folder, so asking for it must have created it.
    EXPECT_TRUE(fs::is_directory(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environment, DataFolderTest,
    ::testing::Values(XdgCase{"set", "<dir>/data", "data/cometshot/cometshot"},
                      XdgCase{"empty_counts_as_unset", "", "home/.local/share/cometshot/cometshot"},
                      XdgCase{"relative_counts_as_unset", "data", "home/.local/share/cometshot/cometshot"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Designated {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; all they need
    // comes in through dir.
    void (*make)(const testing_support::TempDir& dir);  // makes "name" in the folder
    engine::FileRead::Status status;
    const char* error;
    const char* resolved;  // relative to the folder; null: a loop
};

class FileReadTest : public ::testing::TestWithParam<Designated> {};

TEST_P(FileReadTest, TellsMissingFromUnreadable) {
    const Designated& p = GetParam();
    testing_support::TempDir dir;
    p.make(dir);
    engine::FileRead read = engine::Files::Read(dir.File("name"));
    EXPECT_EQ(read.status, p.status);
    EXPECT_EQ(read.error, p.error);
    EXPECT_EQ(read.text, p.status == engine::FileRead::Status::Read ? "text" : "");
    // Resolve follows links without needing the target to exist: a link to the absent "gone" still
    // resolves to "gone".
    std::optional<std::string> resolved = engine::Files::Resolve(dir.File("name"));
    if (p.resolved)
        EXPECT_EQ(resolved, dir.File(p.resolved));
    else
        EXPECT_FALSE(resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileReadTest,
    ::testing::Values(
        Designated{"a_file", [](const auto& dir) { dir.Write("name", "text"); },
                   engine::FileRead::Status::Read, "", "name"},
        Designated{"nothing", [](const auto&) {}, engine::FileRead::Status::Missing, "", "name"},
        Designated{"a_folder", [](const auto& dir) { fs::create_directory(dir.File("name")); },
                   engine::FileRead::Status::Failed, "Is a directory", "name"},
        Designated{"links_to_a_file",
                   [](const auto& dir) {
                       // Written first, so that the folder sub exists when a link is made inside
                       // it.
                       dir.Write("sub/real", "text");
                       // A relative target counts from the folder that holds the link: "name"
                       // leads to sub/link, whose target "real" then means sub/real.
                       fs::create_symlink("sub/link", dir.File("name"));
                       fs::create_symlink("real", dir.File("sub/link"));
                   },
                   engine::FileRead::Status::Read, "", "sub/real"},
        Designated{"a_link_to_nothing", [](const auto& dir) { fs::create_symlink("gone", dir.File("name")); },
                   engine::FileRead::Status::Missing, "", "gone"},
        Designated{"a_loop",
                   [](const auto& dir) {
                       // Each link names the other, so following them never reaches a file.
                       fs::create_symlink("other", dir.File("name"));
                       fs::create_symlink("name", dir.File("other"));
                   },
                   engine::FileRead::Status::Failed, "Too many levels of symbolic links", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
