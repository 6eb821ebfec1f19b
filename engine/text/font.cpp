/*
 * Builds a font from its JSON description, checking each field before use and reporting errors
 * with the asset's path and mostly a pointer to the field. Fallbacks are loaded along with the
 * font, while a per-thread list of the paths in progress stops circular references. Prefetch then
 * walks the resulting tree to read the font files.
 */
#include "engine/text/font.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/assets/assets.hpp"
#include "engine/json/content_error.hpp"
#include "engine/text/font_file.hpp"

namespace engine {

namespace {
// Paths of the fonts being loaded on this thread, to catch fallbacks that lead back to themselves.
std::vector<std::string>& LoadingPaths() {
    thread_local std::vector<std::string> paths;
    return paths;
}

// Removes the path on every way out, including a thrown ContentError, so a failed load leaves no
// stale entry behind.
struct LoadingScope {
    explicit LoadingScope(const std::string& path) { LoadingPaths().push_back(path); }
    ~LoadingScope() { LoadingPaths().pop_back(); }
};
}  // namespace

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
    // Checked at load, so a missing font file is reported against the asset that names it.
    if (!std::filesystem::exists(font->file))
        throw ContentError(path, "/file",
                           "the font file " + font->file + " is not installed (run scripts/setup.sh)");
    if (j.contains("fallbacks")) {
        const auto& list = j["fallbacks"];
        if (!list.is_array()) throw ContentError(path, "/fallbacks", "expected an array of font paths");
        // Entered before the loop, so a font naming itself is caught too. If A falls back to B and
        // B to A, the list holds A and B when B's entry is checked, and A is refused. Two fonts
        // may still share a fallback, since its path is gone from the list once it has loaded.
        LoadingScope loading(path);
        for (size_t i = 0; i < list.size(); ++i) {
            // The position counts from 0: a bad second entry is reported at /fallbacks/1.
            std::string pointer = "/fallbacks/" + std::to_string(i);
            if (!list[i].is_string()) throw ContentError(path, pointer, "expected the path of a font");
            std::string fallback = list[i].get<std::string>();
            if (std::ranges::find(LoadingPaths(), fallback) != LoadingPaths().end())
                throw ContentError(path, pointer, "the fallback " + fallback + " leads back to this font");
            font->fallbacks.push_back(assets.Load<FontAsset>(fallback));
        }
    }
    return font;
}

// Goes through fallbacks of fallbacks as well. The recursion ends because Load refuses circular
// references; a font reached by two routes is visited twice.
void FontAsset::Prefetch() const {
    FontFileBytes(file);
    for (const auto& fallback : fallbacks)
        fallback->Prefetch();
}

}  // namespace engine
