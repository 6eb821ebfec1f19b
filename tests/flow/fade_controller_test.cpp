// The scene's fade: covered at the start and faded in, ramps in real time (also while the game
// is paused), skips the long frame after it starts, a newer fade replaces an older one, and
// a scene change that fails leaves the scene uncovered.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/scene_manager.hpp"
#include "engine/log/trace.hpp"
#include "game/flow/fade_controller.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using game::FadeController;
using game::PostProcessing;
using testing_support::kFrame;
using testing_support::TestWorld;

// Frames in one fade at 60 frames a second.
constexpr int kRampFrames = 45;

// A camera with the fade pass and the controller.
class FadeScene {
public:
    FadeScene() {
        t.Build({{"name", "Main Camera"},
                 {"components",
                  {{{"type", "Camera"}},
                   {{"type", "PostProcessing"}, {"Fade", "materials/Fade.json"}},
                   {{"type", "FadeController"}}}}});
        fade = t.world.FindObjectOfType<FadeController>();
        post = t.world.FindObjectOfType<PostProcessing>();
    }
    // The pass's value after each of the next frames.
    std::vector<float> Values(int frames, float dt = kFrame) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            t.world.RunFrame(dt);
            values.push_back(post->FadeValue);
        }
        return values;
    }
    // Lets the opening fade-in end.
    void SettleOpening() { t.Frames(kRampFrames + 5); }

    TestWorld t;
    FadeController* fade = nullptr;
    PostProcessing* post = nullptr;
};

TEST(FadeTest, TheSceneStartsCoveredAndFadesInOverThreeQuartersOfASecond) {
    FadeScene s;
    std::vector<float> values = s.Values(kRampFrames + 3);
    EXPECT_EQ(values[0], 1);  // covered from the first frame drawn
    EXPECT_EQ(values[2], 1);
    EXPECT_NEAR(values[3], 1 - 1.0f / kRampFrames, 1e-4);
    EXPECT_NEAR(values[kRampFrames + 1], 1.0f / kRampFrames, 1e-4);
    EXPECT_NEAR(values[kRampFrames + 2], 0, 1e-5);
    EXPECT_EQ(s.post->PreparePass()->GetFloat(PostProcessing::FadeParameter), values.back());
}

class FadeRampTest : public ::testing::TestWithParam<float> {};

TEST_P(FadeRampTest, AFadeOutCoversInRealTimeAfterSkippingTheFrameItStartsAndTheNext) {
    FadeScene s;
    s.SettleOpening();
    s.t.world.time().SetTimeScale(GetParam());
    s.fade->BeginFadeOut();
    // The frame in which it becomes started, then a long one: neither changes the value.
    std::vector<float> values = s.Values(1);
    std::vector<float> longFrame = s.Values(1, 0.5f);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(longFrame[0], 0);
    values = s.Values(kRampFrames);
    EXPECT_NEAR(values[0], 1.0f / kRampFrames, 1e-4);
    EXPECT_NEAR(values[kRampFrames - 2], 1 - 1.0f / kRampFrames, 1e-4);
    EXPECT_NEAR(values[kRampFrames - 1], 1, 1e-5);
    EXPECT_EQ(s.post->PreparePass()->GetFloat(PostProcessing::FadeParameter), values.back());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FadeRampTest, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) { return info.param == 0 ? "Paused" : "Running"; });

TEST(FadeTwiceTest, TwoFadeOutsInOneFrameGiveWhatOneGives) {
    std::vector<std::vector<float>> runs;
    for (int calls : {1, 2}) {
        FadeScene s;
        s.SettleOpening();
        for (int i = 0; i < calls; ++i)
            s.fade->BeginFadeOut();
        runs.push_back(s.Values(kRampFrames + 4));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(FadeTest, ANewerFadeReplacesTheWaitOfAnOlderOne) {
    FadeScene s;
    s.SettleOpening();
    s.fade->StartSequence(s.fade->BeginFade(0, 1, 1.0f, 0.75f));
    s.t.Frames(30);  // half a second
    s.fade->StartSequence(s.fade->BeginFade(0, 1, 1.0f, 0.75f));
    // The first one's wait ends after 30 more frames, the second one's after 60.
    std::vector<float> values = s.Values(64);
    EXPECT_EQ(values[60], 0) << "the first fade's wait started the second";
    EXPECT_GT(values[63], 0);
}

TEST(FadeTest, AfterAFailedSceneChangeTheSceneThatStaysFadesBackIn) {
    FadeScene s;
    s.SettleOpening();
    s.fade->BeginFadeOut();
    s.t.Frames(kRampFrames + 10);
    ASSERT_EQ(s.post->FadeValue, 1);
    EXPECT_FALSE(engine::Scenes(s.t.world).LoadScene("Scene-Elsewhere"));
    std::vector<float> values = s.Values(kRampFrames + 3);
    EXPECT_EQ(values[1], 1);
    EXPECT_LT(values[2], 1);
    EXPECT_NEAR(values.back(), 0, 1e-5);
}

TEST(FadeTest, EachFadeIsTracedAsItStarts) {
    FadeScene s;
    testing_support::TempDir dir;
    {
        engine::Trace trace(dir.File("trace.jsonl"), s.t.world.time());
        s.t.world.SetTrace(&trace);
        s.t.Frames(1);
        s.fade->StartSequence(s.fade->BeginFade(0.25f, 1, 0, 2));
        s.t.world.SetTrace(nullptr);
    }
    std::ifstream in(dir.File("trace.jsonl"));
    std::vector<nlohmann::json> fades;
    for (std::string line; std::getline(in, line);)
        if (auto j = nlohmann::json::parse(line); j.contains("fade")) fades.push_back(j["fade"]);
    EXPECT_EQ(fades, (std::vector<nlohmann::json>{{{"from", 1}, {"to", 0}, {"duration", 0.75f}},
                                                  {{"from", 0.25f}, {"to", 1}, {"duration", 2}}}));
}

}  // namespace
