#pragma once
// Baking a content folder: each course scene's minimap file, and the edit-time values of the
// course scenes and of the templates that hold numbers or range rings, written back into them.

#include <string>
#include <vector>

namespace bake {

struct BakedFile {
    std::string path;  // below the content folder: "maps/Map-1-1.json"
    std::string text;
};

// Every file as baking makes it, in a fixed order. Content the files name is looked up in the
// folder, then in the further roots (the game's content, the sounds made by the build). A
// content error throws engine::ContentError, a file bake cannot edit std::runtime_error.
std::vector<BakedFile> Bake(const std::string& contentDir, const std::vector<std::string>& moreRoots);

// The baked files whose text differs from the folder's (missing ones included).
std::vector<std::string> StaleFiles(const std::vector<BakedFile>& baked, const std::string& contentDir);

// Writes the stale files; returns them.
std::vector<std::string> WriteStaleFiles(const std::vector<BakedFile>& baked, const std::string& contentDir);

}  // namespace bake
