// One-shot sounds play on pooled sources that go back to the pool once the clip has played out.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "game/effects/pool_audio_source.hpp"
#include "support/test_world.hpp"

namespace {

using game::PoolAudioSource;
using testing_support::TestWorld;

// Two sounds started with no game time between them need two sources. Once both have played out, a
// third sound must get one of those objects back.
TEST(PoolAudioSourceTest, ASourceReturnsWhenItsClipHasPlayedAndIsReused) {
    TestWorld t;
    auto clip = t.world.assets().Load<engine::AudioClip>("audio/ui_button.wav");
    // A clip without length would make the wait below prove nothing.
    ASSERT_GT(clip->length, 0);
    engine::AudioSource& first = PoolAudioSource::PlayClipAtPoint(t.world, clip, {3, 4, 0}, 0.5f, 1.2f);
    EXPECT_EQ(first.gameObject().name(), "One shot audio");
    EXPECT_FLOAT_EQ(first.SpatialBlend, 1);
    EXPECT_FLOAT_EQ(first.Volume, 0.5f);
    EXPECT_FLOAT_EQ(first.transform().position().x, 3);
    engine::AudioSource& second = PoolAudioSource::PlayClipAtPoint2D(t.world, clip, {0, 0, 0});
    EXPECT_NE(&first, &second);  // the first still plays
    EXPECT_FLOAT_EQ(second.SpatialBlend, 0);
    // The small margin lets a frame run after the clip's end, when the source can be returned.
    t.Seconds(clip->length + 0.05);
    EXPECT_FALSE(first.gameObject().activeSelf());
    // The overload for a list of clips gets a single one. Either source may come back, since the
    // order of reuse is not part of the rule.
    engine::AudioSource& again = PoolAudioSource::PlayClipAtPoint(t.world, std::vector{clip}, {1, 1, 0});
    EXPECT_TRUE(&again == &first || &again == &second);
    EXPECT_TRUE(again.gameObject().activeSelf());
}

}  // namespace
