// The one JSON reader of the game: nesting limited before parsing, problems with their byte.

#include <gtest/gtest.h>

#include "engine/json/json_text.hpp"

namespace {

// Gives each text to ParseJson and ParseOrderedJson, which must accept or refuse it alike. Nested
// builds balanced arrays of a chosen depth for the cases around the nesting limit. Both calls
// share one error object, so the fields checked are those that stand after the second call.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

struct Text {
    const char* name;
    std::string text;
    const char* problem;  // null: parses
    // Counted from 1: in {"a":1,} the closing brace is byte 8.
    size_t byte;
};

class JsonTextTest : public ::testing::TestWithParam<Text> {};

TEST_P(JsonTextTest, ParsesOrNamesTheProblemAndWhere) {
    const Text& p = GetParam();
    engine::JsonTextError error;
    std::optional<nlohmann::json> json = engine::ParseJson(p.text, error);
    std::optional<nlohmann::ordered_json> ordered = engine::ParseOrderedJson(p.text, error);
    if (!p.problem) {
        ASSERT_TRUE(json) << error.Describe();
        ASSERT_TRUE(ordered) << error.Describe();
        EXPECT_EQ(*json, nlohmann::json::parse(p.text));
        return;
    }
    EXPECT_FALSE(json);
    EXPECT_FALSE(ordered);
    EXPECT_EQ(error.problem, p.problem);
    EXPECT_EQ(error.byte, p.byte);
    EXPECT_EQ(error.Describe(), std::string(p.problem) + " (at byte " + std::to_string(p.byte) + ")");
}

// The escaped quote doesn't end the string, so the brackets after it are text and the real depth
// is 1.
const std::string kQuoted = R"(["\"[[[[)" + std::string(300, '[') + R"("])";

// The byte is that of the bracket that opens level 257. With objects, 200 brackets and the 5
// characters of {"a": make 201 levels, and 56 more brackets reach 257 at byte 261. In the last
// case the quoted "1e999" passes and the error points at the minus sign of -1e400.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextTest,
    ::testing::Values(Text{"as_deep_as_allowed", Nested(256), nullptr, 0},
                      Text{"one_level_too_deep", Nested(257), "nested deeper than 256 levels", 257},
                      Text{"far_too_deep", Nested(100000), "nested deeper than 256 levels", 257},
                      Text{"objects_count_too",
                           std::string(200, '[') + R"({"a":)" + Nested(60) + "}" + std::string(200, ']'),
                           "nested deeper than 256 levels", 200 + 5 + 56},
                      Text{"brackets_in_strings_do_not_count", kQuoted, nullptr, 0},
                      // After an escaped backslash the string ends, and the brackets count again.
                      Text{"after_an_escaped_backslash", R"(["\\",)" + Nested(300) + "]",
                           "nested deeper than 256 levels", 6 + 256},
                      Text{"not_well_formed", R"({"a":1,})", "not well-formed JSON", 8},
                      Text{"a_number_too_large", R"({"x":"1e999","y":[0,-1e400]})",
                           "a number is too large for JSON", 21}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
