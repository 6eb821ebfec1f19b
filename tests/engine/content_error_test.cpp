// Malformed or inconsistent content gives one clear error naming the file, the place in it
// and what is wrong.

#include <gtest/gtest.h>

#include "engine/assets/assets.hpp"
#include "engine/input/input_script.hpp"
#include "engine/json/content_error.hpp"
#include "engine/reflect/registry.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using nlohmann::json;
using testing_support::TestWorld;

ENGINE_ENUM(Mood, Calm, Angry);

class Fielded : public engine::Component {
public:
    int Count = 0;
    Mood Feeling = Mood::Calm;
    engine::Ref<engine::GameObject> Other;
    std::vector<float> Values;
    static void Reflect(engine::TypeBuilder<Fielded>& t) {
        t.Field("Count", &Fielded::Count)
            .Field("Feeling", &Fielded::Feeling)
            .Field("Other", &Fielded::Other)
            .Field("Values", &Fielded::Values);
    }
};
ENGINE_COMPONENT(Fielded);

struct BadContent {
    const char* description;
    json spec;
    const char* pointer;
    const char* problem;
};

class ContentErrorTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(ContentErrorTest, NamesTheFileThePlaceAndTheProblem) {
    TestWorld t;
    const BadContent& bad = GetParam();
    try {
        t.Build(bad.spec);
        FAIL() << "no error for: " << bad.description;
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "inline.json");
        EXPECT_EQ(e.pointer(), bad.pointer);
        EXPECT_NE(e.problem().find(bad.problem), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrorTest,
    ::testing::Values(
        BadContent{"unknown component",
                   {{"components", {{{"type", "Nope"}}}}},
                   "/components/0",
                   "\"Nope\" is not a component type"},
        BadContent{"unknown field",
                   {{"components", {{{"type", "Fielded"}, {"Cuont", 1}}}}},
                   "/components/0/Cuont",
                   "has no field \"Cuont\""},
        BadContent{"wrong field type",
                   {{"components", {{{"type", "Fielded"}, {"Count", "three"}}}}},
                   "/components/0/Count",
                   "expected an integer"},
        BadContent{"bad enum name",
                   {{"components", {{{"type", "Fielded"}, {"Feeling", "Sleepy"}}}}},
                   "/components/0/Feeling",
                   "is not a value"},
        BadContent{"dangling reference",
                   {{"components", {{{"type", "Fielded"}, {"Other", {{"ref", "ghost"}}}}}}},
                   "/components/0/Other",
                   "no object with the id \"ghost\""},
        BadContent{"bad list item",
                   {{"components", {{{"type", "Fielded"}, {"Values", {1, "x"}}}}}},
                   "/components/0/Values/1",
                   "expected a number"},
        BadContent{"unknown object member", {{"positon", {1, 2}}}, "/positon", "unknown member"},
        BadContent{"bad layer", {{"layer", "Nowhere"}}, "/layer", "is not a layer"},
        BadContent{"missing template", {{"template", "templates/none.json"}}, "/template", "does not exist"},
        BadContent{"bad child", {{"children", {{{"name", 5}}}}}, "/children/0/name", "expected a string"}),
    [](const auto& info) { return testing_support::ParamName(info.param.description); });

TEST(ContentErrorTest, AMalformedFileNamesItself) {
    TestWorld t;
    const std::pair<const char*, const char*> files[] = {
        {"scenes/broken.json", "not well-formed JSON"},
        {"scenes/huge_number.json", "a number is too large for JSON"}};
    for (auto [file, problem] : files) {
        try {
            t.world.assets().ReadJson(file);
            ADD_FAILURE() << file;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_NE(e.problem().find(problem), std::string::npos) << e.what();
        }
    }
}

// Nesting deep enough to overflow a recursive reader is the file's error, for content files and
// input scripts alike.
TEST(ContentErrorTest, JsonNestedTooDeeplyIsTheFilesError) {
    testing_support::TempDir dir;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    engine::Assets assets;
    assets.SetRoot(dir.path().string());
    dir.Write("scenes/deep.json", deep);
    const std::string script = dir.Write("deep_script.json", deep);
    auto expectDepthError = [](auto read, const std::string& file) {
        try {
            read();
            ADD_FAILURE() << file;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_NE(e.problem().find("nested deeper than 256 levels"), std::string::npos) << e.what();
        }
    };
    expectDepthError([&] { assets.ReadJson("scenes/deep.json"); }, "scenes/deep.json");
    expectDepthError([&] { engine::InputScript::Load(script); }, script);
}

}  // namespace
