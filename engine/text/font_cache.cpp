/*
 * Opens SDL_ttf faces on demand and hands out shared pointers to them. A request is looked up by
 * file, face index and pixel size; a miss opens the face from bytes in memory and stores the
 * result, so equal requests get the same pointer. The cache owns the fonts: callers must not close
 * them.
 */
#include "engine/text/font_cache.hpp"

#include <map>
#include <tuple>

#include "engine/log/log.hpp"
#include "engine/text/font_file.hpp"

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
        // FontFileBytes keeps the bytes in its own map; the open font goes on reading them after
        // this local pointer is gone.
        std::shared_ptr<const std::string> bytes = ready_ ? FontFileBytes(asset.file) : nullptr;
        TTF_Font* font =
            bytes ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                                        pixelSize, asset.faceIndex)
                  : nullptr;
        if (!font)
            Log::Error("Cannot open the font " + asset.file + " (face " + std::to_string(asset.faceIndex) +
                       "): " + (ready_ && !bytes ? "the file cannot be read" : TTF_GetError()));
        // A failure is stored as null too, so a bad face is neither retried nor logged again.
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
