// The showcase scene rendered headless, probed at known places: flat shapes and their tints,
// frame selection, sorting by layer and order, a line, a tiled sprite, the inset camera and
// its full-screen pass, and the main camera's fade covering the screen. The executable's own
// headless screenshot is checked the same way.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/content/scene_manager.hpp"
#include "engine/render/image_effect.hpp"
#include "engine/render/particle_system.hpp"
#include "render/render_fixture.hpp"

namespace {

using testing_support::Hex;
using testing_support::Near;
using testing_support::Rgb;

// Loads the showcase scene, draws it and compares known pixels with the colours expected there.
// One table of probes serves two ways of rendering: in this process through the fixture, and by
// the executable, whose PNG is loaded back. The first test goes on to change the fade material
// between draws and expects the same places to take on the cover colour.
struct Probe {
    const char* what;
    int x, y;  // SDL's frame; the main camera shows 36 pixels per unit around (640, 360)
    Rgb expected;
};

// Positions come from the scene's units: 136, 144 is 504 pixels left of the centre and 216 above
// it, which is 14 and 6 units at 36 pixels each.
const Probe kProbes[] = {
    {"the flat red square", 136, 144, Hex("#e8463c")},
    {"frame 0 of the frame-animated art", 64, 306, Hex("#f2c14e")},
    {"frame 1", 154, 306, Hex("#4ecf8a")},
    {"frame 2", 244, 306, Hex("#4ea8f2")},
    {"the Foreground disc over the Default one", 154, 486, Hex("#ff6b6b")},
    {"the Default disc over the Background one of higher order", 190, 486, Hex("#6bffb0")},
    {"the hexagon's line", 565, 137, Hex("#7fd4ff")},
    {"the camera's background", 560, 330, Hex("#0b1026")},
    {"the inset camera's background under its 35 % dimming", 980, 195, {17, 22, 52}},
};

class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scenes(r.test.world).LoadSceneNow("Scene-Showcase");
        // Lets the scene run before the first draw, so the emitters have particles to count.
        r.test.Frames(30);
        fade = r.test.world.Find("Main Camera")->GetComponent<engine::ImageEffect>()->material();
        ASSERT_NE(fade, nullptr);
    }
    testing_support::RenderFixture r;
    engine::Material* fade = nullptr;
};

TEST_F(ShowcaseTest, ShowsEachRendererWhereTheSceneSaysAndTheFadeCoversIt) {
    r.Draw();
    for (const Probe& p : kProbes)
        EXPECT_TRUE(Near(r.Pixel(p.x, p.y), p.expected)) << p.what;
    Rgb floor = r.Pixel(320, 662);
    // The tile's art has several tones, and any of these three may fall on the probed pixel.
    EXPECT_TRUE(Near(floor, Hex("#1d2550")) || Near(floor, Hex("#27316a")) || Near(floor, Hex("#6f7fd6")))
        << floor;
    for (auto* emitter : r.test.world.FindObjectsOfType<engine::ParticleSystem>())
        EXPECT_GT(emitter->particleCount(), 0) << emitter->gameObject().name();

    fade->SetFloat("_Fade", 0.5f);
    r.Draw();
    // Half a fade is the mean of both colours: 11, 16, 38 and 5, 6, 15 give 8, 11, 26 in whole
    // numbers.
    Rgb background = Hex("#0b1026"), cover = Hex("#05060f");
    EXPECT_TRUE(Near(r.Pixel(560, 330), {(background.r + cover.r) / 2, (background.g + cover.g) / 2,
                                         (background.b + cover.b) / 2}));
    fade->SetFloat("_Fade", 1);
    r.Draw();
    for (const Probe& p : kProbes) {
        // This leaves out only the probe at 980, 195, which the main camera's fade does not cover.
        bool inInset = p.x > 970 && p.y < 205;  // the inset's own pass comes after the main one
        if (!inInset) {
            EXPECT_TRUE(Near(r.Pixel(p.x, p.y), cover)) << p.what << " covered";
        }
    }
}

TEST(ShowcaseScreenshot, TheHeadlessExecutableWritesTheFrameAsPng) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("cometshot-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path shot = dir / "showcase.png";
    std::string command = std::string(COMETSHOT_EXECUTABLE) + " --headless --data-dir " +
                          (dir / "data").string() + " --scene Scene-Showcase --seconds 0.6 --screenshot " +
                          shot.string() + "@0.5 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    // A PNG may load with three bytes per pixel; this format has four, which reading the pixels as
    // Uint32 below relies on.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB888, 0);
    EXPECT_EQ(rgb->w, 1280);
    EXPECT_EQ(rgb->h, 720);
    for (const Probe& p : kProbes) {
        Uint8 red, green, blue;
        SDL_GetRGB(static_cast<Uint32*>(rgb->pixels)[p.y * rgb->pitch / 4 + p.x], rgb->format, &red, &green,
                   &blue);
        EXPECT_TRUE(Near({red, green, blue}, p.expected)) << p.what;
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(image);
    fs::remove_all(dir);
}

}  // namespace
