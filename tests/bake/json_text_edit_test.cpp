// Editing JSON text as bake does: a value replaced in place, a missing member added in its
// object's own layout (one line or one member a line), an equal value left as it was written.

#include <gtest/gtest.h>

#include "bake/json_text_edit.hpp"
#include "support/param_name.hpp"

namespace {

using nlohmann::ordered_json;

// Sets one value in a piece of JSON text and compares the entire resulting text, so that a changed
// space or line break counts as a failure. A case gives the text, the path to the value, the new
// value and the expected text. The shared test body sets the value twice, since baking an
// up-to-date file must leave it alone. Paths that cannot be followed are tested apart, as they
// throw.
struct EditCase {
    const char* name;
    const char* text;
    // Strings name members of objects; std::size_t entries are positions in arrays, counted from
    // 0.
    bake::JsonPath path;
    // The ordered kind of JSON keeps members in the order they were inserted instead of sorting
    // them by name.
    ordered_json value;
    const char* edited;
};

class JsonTextEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(JsonTextEditTest, ChangesOnlyWhatItSets) {
    const EditCase& p = GetParam();
    bake::JsonTextEditor editor(p.text);
    editor.Set(p.path, p.value);
    EXPECT_EQ(editor.text(), p.edited);
    editor.Set(p.path, p.value);
    EXPECT_EQ(editor.text(), p.edited);  // again: nothing changes
}

// Equality is by value: 1.0 equals 1, so [1.0,   2] set to [1, 2] keeps its spelling and its
// spaces. Missing members are created along the whole path: setting a, p, q where "a" has only "x"
// adds "p" as an object holding "q".
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTextEditTest,
    ::testing::Values(EditCase{"ReplacesAValueInPlace",
                               "{\"a\": 1,\n \"b\": [1, 2]}",
                               {"b"},
                               ordered_json::array({3, 4.5}),
                               "{\"a\": 1,\n \"b\": [3, 4.5]}"},
                      EditCase{"KeepsAnEqualValueAsWritten",
                               "{\"b\": [1.0,   2]}",
                               {"b"},
                               ordered_json::array({1, 2}),
                               "{\"b\": [1.0,   2]}"},
                      EditCase{"AddsToAnObjectOfOneMemberALine",
                               "{\n  \"a\": 1\n}",
                               {"c"},
                               true,
                               "{\n  \"a\": 1,\n  \"c\": true\n}"},
                      EditCase{"AddsToAnObjectOnOneLine",
                               "{\"a\": {\"x\": 1}}",
                               {"a", "p", "q"},
                               "#ff0000",
                               "{\"a\": {\"x\": 1, \"p\": {\"q\": \"#ff0000\"}}}"},
                      EditCase{"AddsToAnEmptyObject", "{\"o\": { }}", {"o", "k"}, 2, "{\"o\": { \"k\": 2}}"},
                      EditCase{"FindsEntriesByPosition",
                               "[{\"t\": \"A\"}, {\"t\": \"B\"}]",
                               {std::size_t{1}, "t"},
                               "C",
                               "[{\"t\": \"A\"}, {\"t\": \"C\"}]"},
                      EditCase{"ReadsPastStringsWithBracesAndQuotes",
                               "{\"s\": \"a}\\\"b,\", \"n\": 1}",
                               {"n"},
                               2,
                               "{\"s\": \"a}\\\"b,\", \"n\": 2}"}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST(JsonTextEditTest, RefusesAPathThroughAMissingEntry) {
    bake::JsonTextEditor editor("{\"l\": [1]}");
    // Members can be added, array entries cannot: position 3 lies outside a list of one.
    EXPECT_THROW(editor.Set({"l", std::size_t{3}}, 1), std::runtime_error);
    // Entry 0 exists but is the number 1, which has no members to go into.
    EXPECT_THROW(editor.Set({"l", std::size_t{0}, "x"}, 1), std::runtime_error);
}

}  // namespace
