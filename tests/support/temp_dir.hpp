/*
 * Names a directory from the process id, suite and test name, so tests run in parallel by separate
 * processes keep their files apart.
 */
#pragma once
// A fresh folder for one test's files, removed with it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir() {
        // Null outside a running test, so a TempDir has to be constructed while one runs.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("cometshot-" + std::to_string(::getpid()) + "-" +
                                                          test->test_suite_name() + "-" + test->name());
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file (making its folders) and returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
