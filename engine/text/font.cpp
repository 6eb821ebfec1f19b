#include "engine/text/font.hpp"

#include <filesystem>

#include "engine/content/assets.hpp"
#include "engine/content/content_error.hpp"

namespace engine {

std::shared_ptr<const FontAsset> FontAsset::Load(Assets& assets, const std::string& path) {
    nlohmann::json j = assets.ReadJson(path);
    auto font = std::make_shared<FontAsset>();
    font->path = path;
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("file") ||
        !j["file"].is_string())
        throw ContentError(path, "", "a font is {\"name\": ..., \"file\": ..., \"faceIndex\": n}");
    font->name = j["name"].get<std::string>();
    font->file = j["file"].get<std::string>();
    if (j.contains("faceIndex")) {
        if (!j["faceIndex"].is_number_integer())
            throw ContentError(path, "/faceIndex", "expected an integer");
        font->faceIndex = j["faceIndex"].get<int>();
    }
    if (!std::filesystem::exists(font->file))
        throw ContentError(path, "/file",
                           "the font file " + font->file + " is not installed (run scripts/setup.sh)");
    return font;
}

}  // namespace engine
