// Everything the comet bumps into, and the comet itself, has a hit sound for every strength,
// and a harder bump always sounds louder than a softer one.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "audio/wav_file.hpp"
#include "game/effects/create_effect_on_collision.hpp"
#include "game/effects/play_sound_on_collision.hpp"
#include "soundsynth/measure.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using nlohmann::json;

// One object whose hit sounds are checked: the description it is built from, and whether bumping
// into it must also show an effect. The name becomes part of the test's name, so each case needs
// its own.
struct Surface {
    std::string name;
    json spec;
    // The test compares this with whether the component is there, so a wrong flag fails both ways:
    // an effect that is missing and one that is not expected.
    bool showsEffects;
};

// A failing case prints its name.
void PrintTo(const Surface& s, std::ostream* os) {
    *os << s.name;
}

// The quietest and loudest of the clips, in LUFS.
std::pair<double, double> LoudnessRange(const std::vector<engine::AudioClipRef>& clips) {
    // The range starts inverted, so the first clip replaces both ends: clips at -20 and -14 give
    // {-20, -14}. With no readable clip it stays inverted, and a comparison against it could pass
    // by itself.
    std::pair range{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const auto& clip : clips) {
        auto wav = audio_test::ParseWav(std::vector<uint8_t>(clip->data.begin(), clip->data.end()));
        if (!wav) {
            // This records a failure and goes on to the next clip. A fatal assertion cannot be
            // used here, because it returns without a value.
            ADD_FAILURE() << clip->path << " is not a WAV file the tests can read";
            continue;
        }
        double loudness = soundsynth::Loudness(audio_test::ToAudio(*wav));
        range = {std::min(range.first, loudness), std::max(range.second, loudness)};
    }
    return range;
}

class HitSoundsTest : public ::testing::TestWithParam<Surface> {};

TEST_P(HitSoundsTest, EveryStrengthSoundsAndHarderIsLouder) {
    testing_support::TestWorld t;
    engine::GameObject& surface = t.Build(GetParam().spec);
    auto* sound = surface.GetComponent<game::PlaySoundOnCollision>();
    ASSERT_NE(sound, nullptr);
    // An empty list would give a loudest clip of minus infinity, which is below everything, so the
    // comparisons below would pass without a sound.
    ASSERT_FALSE(sound->SoftHit.empty());
    ASSERT_FALSE(sound->NormalHit.empty());
    ASSERT_FALSE(sound->HardHit.empty());
    auto soft = LoudnessRange(sound->SoftHit);
    auto normal = LoudnessRange(sound->NormalHit);
    auto hard = LoudnessRange(sound->HardHit);
    // The loudest clip of the softer strength must stay below the quietest of the harder one, so
    // the ranges may not even touch. With soft clips from -30 to -24, a normal clip at -24 fails.
    EXPECT_LT(soft.second, normal.first);
    EXPECT_LT(normal.second, hard.first);
    auto* effect = surface.GetComponent<game::CreateEffectOnCollision>();
    ASSERT_EQ(effect != nullptr, GetParam().showsEffects);
    if (effect) {
        EXPECT_TRUE(effect->SoftHit && effect->NormalHit && effect->HardHit);
    }
}

json Template(const std::string& path) {
    return {{"template", path}};
}

INSTANTIATE_TEST_SUITE_P(
    Templates, HitSoundsTest,
    ::testing::Values(Surface{"Moon", Template("templates/planets/moon.json"), true},
                      Surface{"Ocean", Template("templates/planets/ocean.json"), true},
                      Surface{"Forest", Template("templates/planets/forest.json"), true},
                      Surface{"Ice", Template("templates/planets/ice.json"), true},
                      Surface{"Desert", Template("templates/planets/desert.json"), true},
                      Surface{"Crystal", Template("templates/planets/crystal.json"), true},
                      Surface{"Wall",
                              {{"template", "templates/wall.json"},
                               {"overrides", {{"", {{"EdgeCollider2D", {{"Points", {{0, -5}, {0, 5}}}}}}}}}},
                              true},
                      // The comet's own scrape sounds under the surface's effect.
                      Surface{"Comet", Template("templates/comet.json"), false}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

}  // namespace
