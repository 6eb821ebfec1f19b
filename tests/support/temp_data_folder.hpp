/*
 * Makes a uniquely named directory and sets it as the engine's data folder, so a test's helper
 * calls and the engine's own file calls resolve names to one place.
 */
#pragma once
// A fresh data folder for the player's files, removed at the end of the test.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/files.hpp"

namespace testing_support {

class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cometshot-data-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in the buffer it is given and creates the
        // directory, hence the mutable string.
        path_ = mkdtemp(pattern.data());
        engine::Files::SetDataFolder(path_);
    }
    ~TempDataFolder() { std::filesystem::remove_all(path_); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return engine::Files::DataPath(name); }
    void Write(const std::string& name, const std::string& text) const {
        engine::Files::WriteAtomic(File(name), text);
    }
    std::string Read(const std::string& name) const {
        // No value from ReadAll becomes a marker text, which a test can tell from an empty file.
        return engine::Files::ReadAll(File(name)).value_or("<none>");
    }
    // The names of the files in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        // directory_iterator yields entries in no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

}  // namespace testing_support
