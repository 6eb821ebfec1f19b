// The hint after an unknown name in a content error: the nearest known name, or the short list
// of known ones.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/json/nearest_name.hpp"
#include "support/param_name.hpp"

namespace {

// Passes an unknown name and a list of known names to engine::NameHint and compares the whole
// hint, including its leading space. A near match gives a suggestion, a short list without one is
// spelled out, and a long list gives nothing.
struct HintCase {
    const char* name;
    std::vector<std::string_view> known;
    const char* hint;
};

class NameHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(NameHintTest, NamesTheNearestKnownNameOrListsAFew) {
    const HintCase& c = GetParam();
    EXPECT_EQ(engine::NameHint(c.name, c.known), c.hint);
}

const std::vector<std::string_view> kShape = {"Type", "Radius", "Angle"};
// Thirteen names, too many to list, so "zz", which is near none of them, gets an empty hint.
const std::vector<std::string_view> kMany = {"a1", "a2", "a3", "a4", "a5", "a6", "a7",
                                             "a8", "a9", "b1", "b2", "b3", "b4"};

// "Angel" swaps two letters and "radius" differs only in case, yet both find their match.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameHintTest,
    ::testing::Values(
        HintCase{"Radus", kShape, " (did you mean \"Radius\"?)"},
        HintCase{"Typ", kShape, " (did you mean \"Type\"?)"},
        HintCase{"Angel", kShape, " (did you mean \"Angle\"?)"},
        HintCase{"radius", kShape, " (did you mean \"Radius\"?)"},
        HintCase{"SimulationSpace", {"Space", "Simulated"}, " (known names: \"Space\", \"Simulated\")"},
        HintCase{"Colour", kShape, " (known names: \"Type\", \"Radius\", \"Angle\")"},
        HintCase{"zz", kMany, ""},
        HintCase{"RigidBody2d", {"Rigidbody2D", "BoxCollider2D"}, " (did you mean \"Rigidbody2D\"?)"}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

}  // namespace
