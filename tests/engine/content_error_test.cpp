// Malformed or inconsistent content gives one clear error naming the file, the place in it
// and what is wrong.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/assets.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/input/input_script.hpp"
#include "engine/json/content_error.hpp"
#include "engine/reflect/registry.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using nlohmann::json;
using testing_support::TestWorld;

// The registered names are matched with their case: "calm" is refused with "Calm" as the
// suggestion. A number is refused too when no enumerator has it, such as 7.
ENGINE_ENUM(Mood, Calm, Angry);

// A record used as a list item, so that errors can point at a member inside an item, as in
// "/components/0/Shapes/1/Radus".
struct Shape {
    float Radius = 1;
    float Angle = 0;
    static void Reflect(engine::RecordBuilder<Shape>& r) {
        r.Field("Radius", &Shape::Radius).Field("Angle", &Shape::Angle);
    }
};

// A component with a field for each kind of value the cases below get wrong: integer, enumeration,
// reference, numbers, vectors, records and an asset. The cases depend on its field names and
// limits, so changing either means changing the expected texts.
class Fielded : public engine::Component {
public:
    int Count = 0;
    Mood Feeling = Mood::Calm;
    engine::Ref<engine::GameObject> Other;
    // No limit of its own is declared for this list, so it meets the general one of 10000 items.
    std::vector<float> Values;
    // Declared with Limits::Positive, which refuses 0 as well as negative numbers.
    float Size = 1;
    // Limited to 3 items, so the case with four corners is one too many.
    std::vector<engine::Vec2> Corners;
    std::vector<Shape> Shapes;
    std::shared_ptr<const engine::TextAsset> Notes;
    // The strings here are the names content must use, and also those offered when a name is
    // misspelt: "Cuont" brings up "Count".
    static void Reflect(engine::TypeBuilder<Fielded>& t) {
        t.Field("Count", &Fielded::Count)
            .Field("Feeling", &Fielded::Feeling)
            .Field("Other", &Fielded::Other)
            .Field("Values", &Fielded::Values)
            .Field("Size", &Fielded::Size, engine::Limits::Positive())
            .Field("Corners", &Fielded::Corners, engine::Limits::Items(3))
            .Field("Shapes", &Fielded::Shapes)
            .Field("Notes", &Fielded::Notes);
    }
};
// Registers the type under its own name, which lets descriptions ask for "Fielded" and lets
// "Feilded" be answered with it as the suggestion.
ENGINE_COMPONENT(Fielded);

// A description with one mistake and the error it must give. The description text becomes the
// test's name, so it has to be unique among the cases.
struct BadContent {
    const char* description;
    json spec;
    // The path to the faulty place as a JSON Pointer, with list indexes counted from 0. An empty
    // key leaves an empty step, hence the two slashes in "/overrides//Fieldd". It is compared
    // whole.
    const char* pointer;
    // Only a part of the message, searched for within it, so the wording around it may change
    // freely.
    const char* problem;
};

class ContentErrorTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(ContentErrorTest, NamesTheFileThePlaceAndTheProblem) {
    TestWorld t;
    const BadContent& bad = GetParam();
    // The error is caught by hand instead of with EXPECT_THROW because its file, pointer and
    // problem are all checked. Another type of exception is not caught here and fails the test.
    try {
        t.Build(bad.spec);
        FAIL() << "no error for: " << bad.description;
    } catch (const engine::ContentError& e) {
        // Descriptions handed to Build as JSON, not read from a file, are reported under this
        // name.
        EXPECT_EQ(e.file(), "inline.json");
        EXPECT_EQ(e.pointer(), bad.pointer);
        EXPECT_NE(e.problem().find(bad.problem), std::string::npos) << e.what();
    }
}

// The numbers are chosen to reach one particular check. 1e39 is above the largest float, about
// 3.4e38, and 99999999999 is above the largest int, 2147483647, so both fail on conversion. 3e38
// and 2000000000 still fit their types and are stopped by the field's own limit. List cases go one
// past the limit: 4 corners for 3, 10001 values for 10000 and 4097 points for 4096. When a limit
// changes, the input and the expected text must change together.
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
                   "has no field \"Cuont\" (did you mean \"Count\"?)"},
        BadContent{"misspelt component type",
                   {{"components", {{{"type", "Feilded"}}}}},
                   "/components/0",
                   "\"Feilded\" is not a component type (did you mean \"Fielded\"?)"},
        BadContent{"unknown member of a record in a list",
                   {{"components", {{{"type", "Fielded"}, {"Shapes", {{{"Radius", 1}}, {{"Radus", 2}}}}}}}},
                   "/components/0/Shapes/1/Radus",
                   "unknown member \"Radus\" (did you mean \"Radius\"?)"},
        BadContent{
            "unknown member of a reference",
            {{"id", "me"}, {"components", {{{"type", "Fielded"}, {"Other", {{"ref", "me"}, {"pth", "A"}}}}}}},
            "/components/0/Other/pth",
            "unknown member \"pth\" of a reference (did you mean \"path\"?)"},
        BadContent{
            "misspelt override",
            {{"template", "templates/fielded.json"}, {"overrides", {{"", {{"Fieldd", {{"Count", 1}}}}}}}},
            "/overrides//Fieldd",
            "is neither a placement value nor a component type (did you mean \"Fielded\"?)"},
        BadContent{"override naming a type",
                   {{"template", "templates/fielded.json"},
                    {"overrides", {{"", {{"Fielded", {{"type", "Fielded"}, {"Count", 1}}}}}}}},
                   "/overrides//Fielded/type",
                   "has no \"type\""},
        BadContent{"enumeration value in another case",
                   {{"components", {{{"type", "Fielded"}, {"Feeling", "calm"}}}}},
                   "/components/0/Feeling",
                   "(did you mean \"Calm\"?)"},
        BadContent{"enumeration number without a value",
                   {{"components", {{{"type", "Fielded"}, {"Feeling", 7}}}}},
                   "/components/0/Feeling",
                   "7 is not a value"},
        BadContent{"integer beyond an int",
                   {{"components", {{{"type", "Fielded"}, {"Count", 99999999999}}}}},
                   "/components/0/Count",
                   "within an int's range"},
        BadContent{"number beyond a float",
                   {{"components", {{{"type", "Fielded"}, {"Size", 1e39}}}}},
                   "/components/0/Size",
                   "within a float's range"},
        BadContent{"number that is not finite",
                   {{"components", {{{"type", "Fielded"}, {"Values", {1, NAN}}}}}},
                   "/components/0/Values/1",
                   "within a float's range"},
        BadContent{"vector component beyond a float",
                   {{"position", {1, 1e39}}},
                   "/position/1",
                   "within a float's range"},
        BadContent{"rotation beyond a float", {{"rotation", -1e39}}, "/rotation", "within a float's range"},
        BadContent{"zero where above 0 is asked",
                   {{"components", {{{"type", "Fielded"}, {"Size", 0}}}}},
                   "/components/0/Size",
                   "expected above 0"},
        BadContent{"negative where above 0 is asked",
                   {{"components", {{{"type", "Fielded"}, {"Size", -2}}}}},
                   "/components/0/Size",
                   "expected above 0"},
        BadContent{"zero scale", {{"scale", 0}}, "/scale", "a scale of 0"},
        BadContent{"zero scale component", {{"scale", {1, 0}}}, "/scale", "a scale of 0"},
        BadContent{"more items than the field allows",
                   {{"components", {{{"type", "Fielded"}, {"Corners", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}}}}},
                   "/components/0/Corners",
                   "a list of 4 items; at most 3"},
        BadContent{
            "more items than any list holds",
            {{"components", {{{"type", "Fielded"}, {"Values", json(std::vector<float>(10001, 1.0f))}}}}},
            "/components/0/Values",
            "at most 10000"},
        BadContent{"missing asset",
                   {{"components", {{{"type", "Fielded"}, {"Notes", "text/none.txt"}}}}},
                   "/components/0/Notes",
                   "the asset \"text/none.txt\" does not exist"},
        BadContent{"asset path of a folder",
                   {{"components", {{{"type", "Fielded"}, {"Notes", "templates"}}}}},
                   "/components/0/Notes",
                   "the asset \"templates\" does not exist"},
        BadContent{"emission beyond any emitter",
                   {{"components", {{{"type", "ParticleSystem"}, {"RateOverTime", 3e38}}}}},
                   "/components/0/RateOverTime",
                   "expected between 0 and 1000000"},
        BadContent{"burst beyond any emitter",
                   {{"components", {{{"type", "ParticleSystem"}, {"Bursts", {{{"Count", 2000000000}}}}}}}},
                   "/components/0/Bursts/0/Count",
                   "expected between 0 and 10000"},
        BadContent{"text larger than any screen",
                   {{"components", {{{"type", "Text"}, {"FontSize", 1e9}}}}},
                   "/components/0/FontSize",
                   "expected above 0 and at most 1000"},
        BadContent{"camera without extent",
                   {{"components", {{{"type", "Camera"}, {"OrthographicSize", 0}}}}},
                   "/components/0/OrthographicSize",
                   "expected above 0"},
        BadContent{"circle collider without extent",
                   {{"components", {{{"type", "CircleCollider2D"}, {"Radius", 0}}}}},
                   "/components/0/Radius",
                   "expected above 0"},
        BadContent{"body without mass",
                   {{"components", {{{"type", "Rigidbody2D"}, {"Mass", 0}}}}},
                   "/components/0/Mass",
                   "expected above 0"},
        BadContent{"wall of too many points",
                   {{"components",
                     {{{"type", "EdgeCollider2D"},
                       {"Points", json(std::vector<std::vector<float>>(4097, {0, 0}))}}}}},
                   "/components/0/Points",
                   "at most 4096"},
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
        BadContent{"unknown object member",
                   {{"positon", {1, 2}}},
                   "/positon",
                   "unknown member \"positon\" of an object description (did you mean \"position\"?)"},
        BadContent{"bad layer", {{"layer", "Nowhere"}}, "/layer", "is not a layer"},
        BadContent{"missing template", {{"template", "templates/none.json"}}, "/template", "does not exist"},
        BadContent{"bad child", {{"children", {{{"name", 5}}}}}, "/children/0/name", "expected a string"}),
    [](const auto& info) { return testing_support::ParamName(info.param.description); });

// Descriptions nested `levels` deep, the innermost one given.
json Nested(int levels, json innermost) {
    json spec = std::move(innermost);
    // Counting starts at 1 because the innermost description is a level itself: 3 levels need two
    // wraps, and 1 level returns it unchanged.
    for (int i = 1; i < levels; ++i)
        spec = {{"children", {spec}}};
    return spec;
}

TEST(ContentErrorTest, ObjectsNestAtMost64LevelsCountedThroughTemplateInstances) {
    TestWorld t;
    // The limit is checked from both sides: 64 levels still build and the 65th is refused.
    EXPECT_NO_THROW(t.Build(Nested(64, json::object())));
    EXPECT_THROW(t.Build(Nested(65, json::object())), engine::ContentError);
    // The template has a child: its instance adds two levels.
    json instance = {{"template", "templates/probe_pair.json"}};
    // 62 wrappers put the instance at level 63 and its child at level 64, which is still allowed.
    EXPECT_NO_THROW(t.Build(Nested(63, instance)));
    try {
        // One wrapper more puts the instance at level 64 and the template's child at level 65. The
        // count therefore has to carry on from the outer description into the template.
        t.Build(Nested(64, instance));
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        // The object that goes too deep is described in the template, so the error names that file
        // and the place in it, not the description that asked for the instance.
        EXPECT_EQ(e.file(), "templates/probe_pair.json");
        EXPECT_EQ(e.pointer(), "/children/0");
        EXPECT_NE(e.problem().find("more than 64 levels"), std::string::npos) << e.what();
    }
}

TEST(ContentErrorTest, ABuildMakesAtMostTenThousandObjects) {
    TestWorld t;
    // The root counts as well: with 9999 children the build makes exactly 10000 objects.
    EXPECT_NO_THROW(t.Build({{"children", json(std::vector<json>(9999, json::object()))}}));
    try {
        t.Build({{"children", json(std::vector<json>(10000, json::object()))}});
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        // Child 9999 is the 10001st object, after the root and children 0 to 9998, so the error
        // points at the first one over the limit.
        EXPECT_EQ(e.pointer(), "/children/9999");
        EXPECT_NE(e.problem().find("more than 10000 objects"), std::string::npos) << e.what();
    }
}

// A template that contains itself, directly or through another, and the error expected when it is
// instantiated.
struct TemplateCycle {
    const char* description;
    // The template that is instantiated, which need not be the one where the cycle is found.
    const char* start;
    const char* file;  // where the cycle closes
    const char* pointer;
    // The templates in the order they were entered, ending with the one that comes round again.
    const char* chain;
};

class TemplateCycleTest : public ::testing::TestWithParam<TemplateCycle> {};

TEST_P(TemplateCycleTest, IsAContentErrorNamingTheChain) {
    TestWorld t;
    const TemplateCycle& c = GetParam();
    try {
        // The template is instantiated directly, not through a description given to Build, so the
        // chain begins with the template itself.
        engine::Instantiate(t.world, *t.world.assets().Load<engine::TemplateAsset>(c.start));
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), c.file);
        EXPECT_EQ(e.pointer(), c.pointer);
        EXPECT_NE(e.problem().find(c.chain), std::string::npos) << e.what();
    }
}

// In the first case cycle_a leads to cycle_b, whose first child asks for cycle_a again, so the
// error lies in cycle_b at that child. In the second the root itself is an instance of its own
// file, so the pointer is just "/template" and the chain names the file twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateCycleTest,
    ::testing::Values(TemplateCycle{"two templates", "templates/cycle_a.json", "templates/cycle_b.json",
                                    "/children/0/template",
                                    "templates/cycle_a.json -> templates/cycle_b.json -> "
                                    "templates/cycle_a.json"},
                      TemplateCycle{"one template", "templates/self_instance.json",
                                    "templates/self_instance.json", "/template",
                                    "templates/self_instance.json -> "
                                    "templates/self_instance.json"}),
    [](const auto& info) { return testing_support::ParamName(info.param.description); });

TEST(ContentErrorTest, AMisspeltMemberOfASceneFileIsNamedWithTheKnownOne) {
    TestWorld t;
    try {
        // The scene is passed as JSON already in memory, and the last argument is the file name
        // the error must carry. The valid "objects" stands beside the misspelt "object", so the
        // unknown member is the only thing wrong.
        engine::Scenes(t.world).LoadSceneNow(
            "Scene-X", {{"objects", json::array()}, {"object", json::array()}}, "scenes/Scene-X.json");
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "scenes/Scene-X.json");
        EXPECT_EQ(e.pointer(), "/object");
        // The message is compared whole here, so any change of its wording has to be repeated in
        // this line.
        EXPECT_EQ(e.problem(), "unknown member \"object\" of a scene file (did you mean \"objects\"?)");
    }
}

TEST(ContentErrorTest, AMalformedFileNamesItself) {
    TestWorld t;
    const std::pair<const char*, const char*> files[] = {
        {"scenes/broken.json", "not well-formed JSON"},
        {"scenes/huge_number.json", "a number is too large for JSON"}};
    // Both files are tried even if the first gives no error, because ADD_FAILURE does not leave
    // the test as FAIL would.
    for (auto [file, problem] : files) {
        try {
            t.world.assets().ReadJson(file);
            ADD_FAILURE() << file;
        } catch (const engine::ContentError& e) {
            // No pointer is checked: when the text cannot be parsed, the file is what the error
            // has to name.
            EXPECT_EQ(e.file(), file);
            EXPECT_NE(e.problem().find(problem), std::string::npos) << e.what();
        }
    }
}

// Nesting deep enough to overflow a recursive reader is the file's error, for content files and
// input scripts alike.
TEST(ContentErrorTest, JsonNestedTooDeeplyIsTheFilesError) {
    testing_support::TempDir dir;
    // Each bracket is closed, so the text is well-formed JSON and only its depth can be refused.
    // 100000 levels are far beyond the 256 allowed.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Reading files needs only the assets, rooted in the temporary folder, so no world is built.
    engine::Assets assets;
    assets.SetRoot(dir.path().string());
    dir.Write("scenes/deep.json", deep);
    // Write returns where the file was written. The input script is loaded by that path, while
    // assets are named relative to their root, so the two errors below carry different forms of
    // name.
    const std::string script = dir.Write("deep_script.json", deep);
    // Takes the read as a callable so that both readers are held to the same error type and the
    // same limit.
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

// An asset that exists but cannot be used is reported where it is referred to, with its own
// file and problem.
TEST(ContentErrorTest, ABadAssetIsReportedWhereItIsReferredTo) {
    // Declared before the world, so the folder is removed only after the world that reads from it
    // is gone.
    testing_support::TempDir dir;
    // A tiny SVG padded with 2 << 20 = 2097152 spaces, which is 2 MiB. White space after the root
    // element is legal XML, so the size is the only thing to object to.
    dir.Write("art/huge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>" + std::string(2 << 20, ' '));
    TestWorld t;
    // Makes the temporary folder a place where assets are looked up, so "art/huge.svg" is found
    // and the error is not that it does not exist.
    t.world.assets().AddRoot(dir.path().string());
    try {
        t.Build({{"components", {{{"type", "SvgRenderer"}, {"Art", "art/huge.svg"}}}}});
        FAIL() << "no error for an SVG beyond the size limit";
    } catch (const engine::ContentError& e) {
        // File and pointer name the description and the field that refers to the asset; the
        // asset's own path and its problem go into the text.
        EXPECT_EQ(e.file(), "inline.json");
        EXPECT_EQ(e.pointer(), "/components/0/Art");
        EXPECT_NE(e.problem().find("art/huge.svg"), std::string::npos) << e.what();
        EXPECT_NE(e.problem().find("bytes"), std::string::npos) << e.what();
    }
}

}  // namespace
