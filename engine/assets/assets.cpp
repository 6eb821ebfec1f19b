/*
 * Resolves content paths against the roots in order and reads files whole. ReadText is the base of
 * the other loaders here: ReadJson parses its result and TextAsset stores it, so a missing file
 * surfaces as its ContentError.
 */
#include "engine/assets/assets.hpp"

#include <filesystem>
#include <fstream>

#include "engine/json/content_error.hpp"
#include "engine/json/json_text.hpp"

namespace engine {

Assets::Assets() : roots_{"content"} {}

std::string Assets::FullPath(const std::string& path) const {
    for (auto& root : roots_) {
        std::string full = root + "/" + path;
        // With an error_code, a path that cannot be examined counts as not found instead of
        // throwing.
        if (std::error_code error; std::filesystem::is_regular_file(full, error)) return full;
    }
    return roots_.front() + "/" + path;
}

bool Assets::Exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(FullPath(path), error);
}

std::string Assets::ReadText(const std::string& path) const {
    // Read whole into a string of its size: a music file is megabytes, and a growing stream
    // would copy it several times.
    std::ifstream in(FullPath(path), std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so its position is the file's size. An empty file gives 0
    // and is valid; -1 marks failure.
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (in) in.seekg(0).read(text.data(), static_cast<std::streamsize>(text.size()));
    // A read that comes up short also puts the stream in a failed state and throws.
    if (!in || size < 0)
        throw ContentError(path, "",
                           "the file is missing or cannot be read (looked in " + roots_.front() + ")");
    return text;
}

nlohmann::json Assets::ReadJson(const std::string& path) const {
    return ParseFileJson(ReadText(path), path);
}

std::shared_ptr<const TextAsset> TextAsset::Load(Assets& assets, const std::string& path) {
    auto asset = std::make_shared<TextAsset>();
    asset->path = path;
    asset->name = std::filesystem::path(path).stem().string();
    asset->text = assets.ReadText(path);
    return asset;
}

}  // namespace engine
