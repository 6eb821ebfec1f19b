// The dotted trail: a dot every MinDotDistance along the path, from a ring of MaxDotCount
// pooled dots that recycles the oldest.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/effects/dotted_trail.hpp"
#include "support/test_world.hpp"

namespace {

using nlohmann::json;

class DottedTrailTest : public ::testing::Test {
protected:
    engine::GameObject& MakeTrail(float minDotDistance, int maxDotCount) {
        return t.Build({{"name", "Traveller"},
                        {"components",
                         {{{"type", "DottedTrail"},
                           {"MinDotDistance", minDotDistance},
                           {"MaxDotCount", maxDotCount},
                           {"DotPrefab", "templates/effects/trail_dot.json"}}}}});
    }
    // Moves the object along x in steps exact in binary, one a frame.
    void Travel(engine::GameObject& traveller, float distance, float step = 0.125f) {
        for (float x = 0; x < distance;) {
            x = std::min(distance, x + step);
            traveller.transform().SetPosition({x, 0, 0});
            t.Frames(1);
        }
    }
    std::vector<engine::GameObject*> Dots(bool activeOnly) const {
        std::vector<engine::GameObject*> dots;
        for (auto& o : t.world.objects())
            if (o->alive() && o->name() == "Trail Dot" && (!activeOnly || o->activeSelf()))
                dots.push_back(o.get());
        return dots;
    }
    std::vector<float> VisibleDotsX() const {
        std::vector<float> xs;
        for (engine::GameObject* dot : Dots(true))
            xs.push_back(dot->transform().position().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    testing_support::TestWorld t;
};

TEST_F(DottedTrailTest, TenUnitsLeaveThreeDotsAtTheLastThreeDropPoints) {
    engine::GameObject& traveller = MakeTrail(1, 3);
    t.Frames(1);
    EXPECT_EQ(Dots(false).size(), 3u);
    EXPECT_TRUE(Dots(true).empty());
    Travel(traveller, 10);
    EXPECT_EQ(VisibleDotsX(), (std::vector<float>{8, 9, 10}));
    EXPECT_EQ(Dots(false).size(), 3u);  // the ring recycles; no dot is added
}

TEST_F(DottedTrailTest, ThePathFillsTheRingBeforeItRecycles) {
    engine::GameObject& traveller = MakeTrail(1, 3);
    t.Frames(1);
    Travel(traveller, 2);
    EXPECT_EQ(VisibleDotsX(), (std::vector<float>{1, 2}));
}

TEST_F(DottedTrailTest, MovingLessThanTheDotDistanceDropsNoDot) {
    engine::GameObject& traveller = MakeTrail(1, 3);
    t.Frames(1);
    Travel(traveller, 0.875f);
    for (float x : {0.5f, -0.125f, 0.75f}) {  // back and forth, always within 1 of the start
        traveller.transform().SetPosition({x, 0, 0});
        t.Frames(1);
    }
    EXPECT_TRUE(Dots(true).empty());
}

}  // namespace
