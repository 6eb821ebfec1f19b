#include "engine/text/font_cache.hpp"

#include <map>
#include <tuple>

#include "engine/log/log.hpp"

namespace engine {

namespace {
class FontCache {
public:
    // TTF_Init and TTF_Quit count: others may start and stop the library around this cache.
    FontCache() { ready_ = TTF_Init() == 0; }
    ~FontCache() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        if (ready_) TTF_Quit();
    }

    TTF_Font* Open(const FontAsset& asset, int pixelSize) {
        auto key = std::make_tuple(asset.file, asset.faceIndex, pixelSize);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        TTF_Font* font = ready_ ? TTF_OpenFontIndex(asset.file.c_str(), pixelSize, asset.faceIndex) : nullptr;
        if (!font)
            Log::Error("Cannot open the font " + asset.file + " (face " + std::to_string(asset.faceIndex) +
                       "): " + TTF_GetError());
        fonts_[key] = font;
        return font;
    }

private:
    bool ready_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};
}  // namespace

TTF_Font* OpenFont(const FontAsset& font, int pixelSize) {
    static FontCache cache;
    return cache.Open(font, pixelSize);
}

}  // namespace engine
