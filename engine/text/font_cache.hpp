#pragma once
// Open fonts, shared by every text: one TTF_Font per font file, face index and pixel size,
// opened on first use from the file's bytes (FontFileBytes) and kept for the run.

#include <SDL_ttf.h>

#include "engine/text/font.hpp"

namespace engine {

// Null (logged once) when the face cannot be opened.
TTF_Font* OpenFont(const FontAsset& font, int pixelSize);

}  // namespace engine
