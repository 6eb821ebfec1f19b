#pragma once
// A font asset: a named face of a font file at a face index, with fallback fonts for the
// characters it lacks. Loaded from a small JSON file under content/fonts/, e.g.
//   {"name": "Comfortaa", "file": "/usr/share/fonts/...", "faceIndex": 0,
//    "fallbacks": ["fonts/dejavu_sans.json"]}
// Texts that show fonts implement FontTarget, so that the localization can switch them.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Assets;

struct FontAsset {
    std::string name;  // the font's display name ("Arial" texts are never switched)
    std::string path;  // the asset's own path under content/
    std::string file;  // the font file
    int faceIndex = 0;
    // Tried in order for characters the face has no glyph for (their own fallbacks are not).
    std::vector<std::shared_ptr<const FontAsset>> fallbacks;
    static std::shared_ptr<const FontAsset> Load(Assets& assets, const std::string& path);
    // Reads the font files of the face and its fallbacks (see FontFileBytes).
    void Prefetch() const;
};

using Font = std::shared_ptr<const FontAsset>;

class FontTarget {
public:
    virtual ~FontTarget() = default;
    virtual const Font& font() const = 0;
    virtual void SetFont(Font font) = 0;
};

}  // namespace engine
