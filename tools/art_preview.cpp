// art_preview: rasterizes the game's SVG art with the same rasterizer the game uses and lays it out
// on contact sheets, one PNG per folder, over the game's deep-space background colour.
//
//   art_preview OUT_DIR [CELL_SIZE] [FILTER]
//
// CELL_SIZE is the size each asset is fitted into (default 128). FILTER keeps only files whose
// path under content/art/ contains it. Sheets are written as OUT_DIR/sheet_<folder>.png. Faces
// (face_*.svg) are shown over their folder's body.svg, as the game draws them.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 6;
constexpr int kLabelHeight = 18;
// The art keeps this margin on each side. Half of it lies outside the cell's dark inset and half
// inside.
constexpr int kPad = 8;
constexpr SDL_Color kBackground{0x16, 0x1a, 0x4a, 0xff};
constexpr SDL_Color kCellBackground{0x0b, 0x0d, 0x2a, 0xff};
constexpr SDL_Color kLabel{0xbc, 0xd6, 0xff, 0xff};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns a surface the caller must free, or null when the SVG cannot be rasterized. The stream
// reads straight from `text` without copying it, so the string has to live until the stream is
// closed.
SDL_Surface* Rasterize(const fs::path& path, int size) {
    std::string text = ReadFile(path);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* image = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    return image;
}

void WriteSheet(const std::string& folder, const std::vector<fs::path>& files, const fs::path& art_root,
                const fs::path& out_dir, int cell, TTF_Font* font) {
    // `files` is never empty here, since main creates a folder's entry by adding a file to it.
    // Fewer than six files give a narrower sheet.
    int columns = std::min<int>(kColumns, static_cast<int>(files.size()));
    // Rounds up, so 7 files give (7 + 5) / 6 = 2 rows.
    int rows = (static_cast<int>(files.size()) + kColumns - 1) / kColumns;
    // With a cell of 128 the grid step is 144 across and 162 down, the extra 18 being the label
    // strip.
    int cell_w = cell + 2 * kPad;
    int cell_h = cell + 2 * kPad + kLabelHeight;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, columns * cell_w, rows * cell_h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, kBackground.r, kBackground.g, kBackground.b));
    for (size_t i = 0; i < files.size(); ++i) {
        int x = static_cast<int>(i % kColumns) * cell_w;
        int y = static_cast<int>(i / kColumns) * cell_h;
        // For a cell of 128 this is a 136 pixel square starting 4 pixels in, which leaves 8 pixels
        // of background between neighbours in a row.
        SDL_Rect inset{x + kPad / 2, y + kPad / 2, cell_w - kPad, cell + kPad};
        SDL_FillRect(sheet, &inset,
                     SDL_MapRGB(sheet->format, kCellBackground.r, kCellBackground.g, kCellBackground.b));
        std::string name = fs::relative(files[i], art_root).generic_string();
        fs::path body = files[i].parent_path() / "body.svg";
        // A face whose folder has no body.svg is drawn alone.
        bool is_face = files[i].filename().string().starts_with("face_") && fs::exists(body);
        // Null both when the file is not a face and when the body fails to rasterize; either way
        // the face is still drawn.
        if (SDL_Surface* under = is_face ? Rasterize(body, cell) : nullptr) {
            SDL_Rect at{x + kPad + (cell - under->w) / 2, y + kPad + (cell - under->h) / 2, under->w,
                        under->h};
            SDL_BlitSurface(under, nullptr, sheet, &at);
            SDL_FreeSurface(under);
        }
        // An image that fails is reported and its cell stays without it, while the rest of the
        // sheet goes on.
        if (SDL_Surface* image = Rasterize(files[i], cell)) {
            SDL_Rect at{x + kPad + (cell - image->w) / 2, y + kPad + (cell - image->h) / 2, image->w,
                        image->h};
            // Blending lets the body drawn before show through the transparent parts of a face.
            SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(image, nullptr, sheet, &at);
            SDL_FreeSurface(image);
        } else {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), IMG_GetError());
        }
        if (font) {
            std::string label = fs::path(name).filename().replace_extension().string();
            if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, label.c_str(), kLabel)) {
                SDL_Rect at{x + kPad, y + cell + kPad + 2, text->w, text->h};
                SDL_BlitSurface(text, nullptr, sheet, &at);
                SDL_FreeSurface(text);
            }
        }
    }
    fs::path out = out_dir / ("sheet_" + folder + ".png");
    if (IMG_SavePNG(sheet, out.string().c_str()) != 0)
        std::fprintf(stderr, "%s: %s\n", out.string().c_str(), IMG_GetError());
    else
        std::printf("%s (%zu files)\n", out.string().c_str(), files.size());
    SDL_FreeSurface(sheet);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [CELL_SIZE] [FILTER]\n", argv[0]);
        return 2;
    }
    fs::path out_dir = argv[1];
    // Text that is not a number reads as 0 and is raised to 16, the smallest cell.
    int cell = argc > 2 ? std::max(16, std::atoi(argv[2])) : 128;
    std::string filter = argc > 3 ? argv[3] : "";
    fs::path art_root = fs::path(COMETSHOT_CONTENT_DIR) / "art";
    fs::create_directories(out_dir);

    std::map<std::string, std::vector<fs::path>> folders;
    for (const auto& entry : fs::recursive_directory_iterator(art_root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        std::string name = fs::relative(entry.path(), art_root).generic_string();
        // The name uses forward slashes on every platform, so a filter such as "ui/" works the
        // same everywhere.
        if (!filter.empty() && name.find(filter) == std::string::npos) continue;
        std::string folder = fs::relative(entry.path().parent_path(), art_root).generic_string();
        // Sheets lie side by side in one folder, so "a/b" must become "a_b" to be part of a file
        // name.
        std::replace(folder.begin(), folder.end(), '/', '_');
        folders[folder].push_back(entry.path());
    }

    TTF_Init();
    // Without this font the pointer is null and WriteSheet leaves the labels out.
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);
    for (auto& [folder, files] : folders) {
        // Directory iteration has no set order; sorting keeps a sheet's layout the same from run
        // to run.
        std::sort(files.begin(), files.end());
        WriteSheet(folder, files, art_root, out_dir, cell, font);
    }
    // The font has to be closed before TTF_Quit shuts the library down.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return 0;
}
