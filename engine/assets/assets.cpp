#include "engine/assets/assets.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/json/content_error.hpp"
#include "engine/json/json_text.hpp"

namespace engine {

Assets::Assets() : roots_{"content"} {}

std::string Assets::FullPath(const std::string& path) const {
    for (auto& root : roots_) {
        std::string full = root + "/" + path;
        if (std::error_code error; std::filesystem::is_regular_file(full, error)) return full;
    }
    return roots_.front() + "/" + path;
}

bool Assets::Exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(FullPath(path), error);
}

std::string Assets::ReadText(const std::string& path) const {
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in)
        throw ContentError(path, "",
                           "the file is missing or cannot be read (looked in " + roots_.front() + ")");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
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
