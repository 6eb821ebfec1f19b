// Mistakes in animator controllers and clips are reported at load, naming the place.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator_controller.hpp"
#include "engine/assets/assets.hpp"
#include "engine/json/content_error.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"

namespace {

// Feeds broken animator controller documents to the asset loader and checks that each one is
// refused with an error a content author can act on. Every table row holds the JSON text, the JSON
// pointer the error must carry and a fragment of the message it must contain. The test body runs
// once per row: it writes the text into a temporary directory, points a new asset store at it,
// loads the file and compares the fields of the thrown error. Adding a case means adding a row,
// not a test.
struct BadController {
    const char* name;
    const char* json;
    const char* pointer;
    const char* problem;
};

class ControllerContentTest : public ::testing::TestWithParam<BadController> {};

TEST_P(ControllerContentTest, IsRejectedWithThePlaceAndTheProblem) {
    testing_support::TempDir dir;
    // The file goes in under the same relative path that is later loaded, because the error is
    // expected to report that path and not the absolute location in the temporary directory.
    dir.Write("anim/bad.json", GetParam().json);
    engine::Assets assets;
    assets.SetRoot(dir.path().string());
    try {
        assets.Load<engine::AnimatorController>("anim/bad.json");
        // Reached only when the load did not throw. FAIL records a fatal failure and returns from
        // the test body; it throws nothing, so the handler below does not see it.
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "anim/bad.json");
        // The pointer must match in full, so blaming the enclosing object instead of the faulty
        // member fails the case.
        EXPECT_EQ(e.pointer(), GetParam().pointer);
        // Only a fragment of the message has to appear, so the surrounding wording can change
        // freely. The full message is printed when the fragment is not found.
        EXPECT_NE(e.problem().find(GetParam().problem), std::string::npos) << e.problem();
    }
}

// Array positions in the pointers count from zero, and the place blamed is the one that breaks the
// rule: for twin states it is the second name, "/states/1/name", and for keys at times 1 and 0 it
// is "/keys/1". A key is a [time, value] pair, so "/keys/0/1" is the value of the first key; 1e39
// is valid JSON but exceeds the largest float, about 3.4e38. Keep each row to a single mistake,
// since only one error is caught per load.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ControllerContentTest,
    ::testing::Values(
        BadController{"no states", R"({"states": []})", "/states", "at least one state"},
        BadController{"twin states", R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name",
                      "two states"},
        BadController{"unknown target",
                      R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
                      "/states/0/transitions/0/to", "no state named \"B\""},
        BadController{"unknown parameter",
                      R"({"states": [{"name": "A", "transitions": [{"to": "A", "when": ["Go"]}]}]})",
                      "/states/0/transitions/0/when/0", "no parameter named \"Go\""},
        BadController{"always firing", R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
                      "/states/0/transitions/0", "needs conditions"},
        BadController{
            "negated trigger",
            R"({"parameters": {"Go": "trigger"}, "anyState": [{"to": "A", "when": ["!Go"]}], "states": [{"name": "A"}]})",
            "/anyState/0/when/0", "only a bool"},
        BadController{
            "compared bool",
            R"({"parameters": {"On": "bool"}, "anyState": [{"to": "A", "when": [{"param": "On", "greater": 0}]}], "states": [{"name": "A"}]})",
            "/anyState/0/when/0", "not a number"},
        BadController{
            "unknown property",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}}]})",
            "/states/0/clip/tracks/0/property", "not an animated property"},
        BadController{
            "uneven keys",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [[0, [0, 0]], [1, [0, 0, 0]]]}]}}]})",
            "/states/0/clip/tracks/0/keys/1", "as many values"},
        BadController{
            "keys out of order",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "alpha", "keys": [[1, 0], [0, 1]]}]}}]})",
            "/states/0/clip/tracks/0/keys/1", "time order"},
        BadController{"misspelt member of the controller", R"({"states": [{"name": "A"}], "defualt": "A"})",
                      "/defualt",
                      "unknown member \"defualt\" of an animator controller (did you mean \"default\"?)"},
        BadController{"misspelt member of a state", R"({"states": [{"name": "A", "sped": 2}]})",
                      "/states/0/sped", "(did you mean \"speed\"?)"},
        BadController{
            "misspelt member of a transition",
            R"({"states": [{"name": "A", "transitions": [{"to": "A", "exitTime": 1, "duraton": 1}]}]})",
            "/states/0/transitions/0/duraton", "(did you mean \"duration\"?)"},
        BadController{
            "misspelt member of a track",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "alpha", "keys": [[0, 1]], "pth": "X"}]}}]})",
            "/states/0/clip/tracks/0/pth", "(did you mean \"path\"?)"},
        BadController{"misspelt member of a clip", R"({"states": [{"name": "A", "clip": {"lop": true}}]})",
                      "/states/0/clip/lop", "(did you mean \"loop\"?)"},
        BadController{
            "misspelt property",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "postion", "keys": [[0, [0, 0]]]}]}}]})",
            "/states/0/clip/tracks/0/property", "(did you mean \"position\"?)"},
        BadController{"missing clip file", R"({"states": [{"name": "A", "clip": "anim/none.json"}]})",
                      "/states/0/clip", "the asset \"anim/none.json\" does not exist"},
        BadController{
            "key value beyond a float",
            R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "scale", "keys": [[0, 1e39]]}]}}]})",
            "/states/0/clip/tracks/0/keys/0/1", "within a float's range"}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

}  // namespace
