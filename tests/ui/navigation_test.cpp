// The interface without a pointer: which widget the arrows and Tab move the focus to, which
// widgets it skips, what Submit and the arrows do to the focused one and which presses
// gameplay still sees, and when the focus shows at all.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/focus_ring.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "render/render_fixture.hpp"
#include "support/param_name.hpp"
#include "ui_fixture.hpp"
#include "ui_probe.hpp"

namespace {

using engine::Vec2;
using ui_testing::Action;
using ui_testing::Element;
using ui_testing::json;

// Unless the caller gives its own OnClick, a click reports the button's name to the probe, so the
// probe's calls show which buttons were pressed and in what order. The Button sits at index 2 of
// the components, after the RectTransform and the Image, and the skip cases below edit it by that
// index.
json Button(const std::string& name, Vec2 position, json button = json::object()) {
    button["type"] = "Button";
    if (!button.contains("OnClick")) button["OnClick"] = {Action("probe", "Say", name)};
    return Element(name, position, {100, 100}, {{{"type", "Image"}}, button});
}

// At 500 wide and centred on x = 0, the slider reaches from -250 to 250 and so lies under all
// three buttons of the row. Its changes go to the probe as well.
json SliderAt(const std::string& name, Vec2 position, float value) {
    return Element(name, position, {500, 40},
                   {{{"type", "Image"}},
                    {{"type", "Slider"}, {"Value", value}, {"OnValueChanged", {Action("probe", "Take")}}}});
}

// Three buttons in a row, a wide slider under them and a button below on the left:
//      A   B   C
//     [----S----]
//      D
json Layout() {
    // The order here is also the index that Widget takes: 0 is A, 1 B, 2 C, 3 S and 4 D.
    return {Button("A", {-200, 150}), Button("B", {0, 150}), Button("C", {200, 150}),
            SliderAt("S", {0, 0}, 0.55f), Button("D", {-200, -150})};
}

json Scene(json canvases) {
    // The widgets' actions name their target by the id \"probe\", so every scene needs this
    // object.
    canvases.insert(canvases.begin(),
                    json{{"name", "probe"}, {"id", "probe"}, {"components", {{{"type", "UiProbe"}}}}});
    return {{"name", "Scene"}, {"children", canvases}};
}

// Presses and releases named buttons frame by frame, as the runtime applies them.
class Keys {
public:
    // Keeps references to the world and its UI system, so the world has to outlive this object.
    explicit Keys(engine::World& world) : world_(world), ui_(world.system<engine::UiSystem>()) {}
    // "Shift+Tab" holds "Shift" with "Tab"; "Shift+Tab typed fast" presses and releases both
    // within one frame.
    void Press(const std::string& key) {
        const bool shifted = key.starts_with("Shift+Tab");
        const std::string button = shifted ? "Tab" : key;
        // Shift goes down before Tab, so that Tab's press finds it held. In the fast variant both
        // are up again before the UI looks at the frame, which then has to work from the order of
        // the presses and not from what is still held.
        Frame([&] {
            if (shifted) input().Press("Shift");
            input().Press(button);
            if (key == "Shift+Tab typed fast") {
                input().Release(button);
                input().Release("Shift");
            }
        });
        // Read before the next Frame, whose BeginFrame clears the edges. A press that the UI has
        // consumed no longer shows as down here.
        reachedGameplay_ = input().GetButtonDown(button);
        Frame([&] {
            input().Release(button);
            input().Release("Shift");
        });
    }
    void PressAll(const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            Press(key);
    }
    // Even without events the UI processes a frame, which gives the navigation time to notice
    // widgets that came, went or moved.
    void Idle() {
        Frame([] {});
    }
    void MovePointer(Vec2 to) {
        Frame([&] { input().SetPointer(to); });
    }
    // Whether the last press was left for gameplay.
    bool reachedGameplay() const { return reachedGameplay_; }
    // An empty name means that no focus is showing.
    std::string Focused() const {
        engine::Selectable* focus = ui_.navigation().focused();
        return focus ? focus->gameObject().name() : "";
    }

private:
    engine::Input& input() { return world_.input(); }
    template <class F>
    void Frame(F&& events) {
        // The order is that of a real frame: old edges go, events come in, then the UI handles
        // them. Only the UI's input step runs, so nothing else in the world advances between
        // presses.
        input().BeginFrame();
        events();
        ui_.ProcessInput();
    }
    engine::World& world_;
    engine::UiSystem& ui_;
    bool reachedGameplay_ = false;
};

class NavigationTest : public ::testing::Test {
protected:
    void Build(json canvases = {ui_testing::CanvasOf(Layout())}) { w.Build(Scene(std::move(canvases))); }
    const std::vector<std::string>& Calls() { return w.world.FindObjectOfType<ui_testing::UiProbe>()->calls; }
    engine::GameObject& Object(const char* name) { return *w.world.Find(name); }
    // Keeps the navigation's own order, so comparing the names checks the reading order as well as
    // which widgets are in it.
    std::vector<std::string> ReachableNames() {
        std::vector<std::string> names;
        for (engine::Selectable* s : w.world.system<engine::UiSystem>().navigation().Reachable())
            names.push_back(s->gameObject().name());
        return names;
    }

    // Declared before keys, whose initializer uses the world; members are built in this order and
    // destroyed in reverse.
    testing_support::TestWorld w;
    Keys keys{w.world};
};

// The keys are pressed in turn from a scene with no focus showing. The last field concerns only
// the final press: true when the UI had no use for it.
struct MoveCase {
    const char* name;
    std::vector<std::string> keys;
    const char* focused;
    bool lastReachesGameplay;
};

class FocusMoveTest : public NavigationTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FocusMoveTest, TheFocusGoesToTheNearestWidgetThatWayOrTheNextInReadingOrder) {
    Build();
    keys.PressAll(GetParam().keys);
    EXPECT_EQ(keys.Focused(), GetParam().focused);
    EXPECT_EQ(keys.reachedGameplay(), GetParam().lastReachesGameplay);
}

// The first key in each list is spent on showing the focus on A, so Down, Right, Right ends on C
// and not past it. Tab pressed six times visits A, B, C, S, D and then A again.
INSTANTIATE_TEST_SUITE_P(
    Layout, FocusMoveTest,
    ::testing::Values(
        MoveCase{"the first press only shows the focus on the first widget", {"Right"}, "A", false},
        MoveCase{"right along the row", {"Down", "Right", "Right"}, "C", false},
        MoveCase{"nothing further right leaves the press to gameplay",
                 {"Down", "Right", "Right", "Right"},
                 "C",
                 true},
        MoveCase{"nothing to the left of the first", {"Down", "Left"}, "A", true},
        MoveCase{
            "down to the slider in line below, not the button further down", {"Down", "Down"}, "S", false},
        MoveCase{
            "down from the row's end to the wide slider", {"Down", "Right", "Right", "Down"}, "S", false},
        MoveCase{"up from the slider to the button most in line", {"Down", "Down", "Up"}, "B", false},
        MoveCase{"down from the slider", {"Down", "Down", "Down"}, "D", false},
        MoveCase{"right from the lone button: the slider, nearer than the row",
                 {"Down", "Down", "Down", "Right"},
                 "S",
                 false},
        MoveCase{"Tab in reading order", {"Tab", "Tab", "Tab", "Tab"}, "S", false},
        MoveCase{
            "Tab from the last wraps to the first", {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"}, "A", false},
        MoveCase{"Shift+Tab from the first wraps to the last", {"Tab", "Shift+Tab"}, "D", false},
        MoveCase{"Shift+Tab goes back", {"Tab", "Tab", "Tab", "Shift+Tab"}, "B", false},
        MoveCase{"Shift+Tab typed within one frame goes back",
                 {"Tab", "Tab", "Tab", "Shift+Tab typed fast"},
                 "B",
                 false}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

// change edits the description before the build, while then acts on the built world, for states
// that are reached at run time.
struct SkipCase {
    const char* name;
    std::function<void(json& canvases)> change;
    std::vector<std::string> reachable;
    // What happens after the scene is built.
    std::function<void(engine::World&)> then = [](engine::World&) {};
};

class FocusSkipTest : public NavigationTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(FocusSkipTest, OnlyWidgetsThePlayerCouldPressNowTakeTheFocus) {
    json canvases = {ui_testing::CanvasOf(Layout())};
    GetParam().change(canvases);
    Build(canvases);
    GetParam().then(w.world);
    // Reachable is read after a processed frame, so that it reflects the changes made above.
    keys.Idle();
    EXPECT_EQ(ReachableNames(), GetParam().reachable);
}

// Returns a reference into the description, so that a case can change it in place.
json& Widget(json& canvases, size_t index) {
    return canvases[0]["children"][index];
}

INSTANTIATE_TEST_SUITE_P(
    Layout, FocusSkipTest,
    ::testing::Values(
        SkipCase{"all in reading order", [](json&) {}, {"A", "B", "C", "S", "D"}},
        SkipCase{"not interactable",
                 [](json& c) { Widget(c, 1)["components"][2]["Interactable"] = false; },
                 {"A", "C", "S", "D"}},
        SkipCase{"inactive", [](json& c) { Widget(c, 2)["active"] = false; }, {"A", "B", "S", "D"}},
        SkipCase{"a button without actions",
                 [](json& c) { Widget(c, 4)["components"][2]["OnClick"] = json::array(); },
                 {"A", "B", "C", "S"}},
        SkipCase{"scaled to nothing",
                 [](json&) {},
                 {"A", "B", "C", "D"},
                 [](engine::World& world) { world.Find("S")->transform().SetLocalScale(0); }},
        SkipCase{"off the screen",
                 [](json& c) {
                     // The button is 100 high, so it spans y from -470 to -370, just below the
                     // screen's bottom edge at -360.
                     Widget(c, 4)["components"][0]["AnchoredPosition"] = {-200, -420};
                 },
                 {"A", "B", "C", "S"}},
        SkipCase{
            "under a panel drawn later in the same canvas",
            [](json& c) {
                // The panel covers x from -270 to -130 and y from 80 to 220, all of A, and reaches
                // neither B, which starts at -50, nor the slider, whose top is at 20.
                c[0]["children"].push_back(Element("panel", {-200, 150}, {140, 140}, {{{"type", "Image"}}}));
            },
            {"B", "C", "S", "D"}},
        SkipCase{"behind a dialog on a canvas of higher order",
                 [](json& c) {
                     // The shade fills the screen and so covers every widget of the first canvas.
                     // E comes after it in the same canvas, is drawn on top and stays reachable.
                     c.push_back(
                         ui_testing::CanvasOf({Element("shade", {0, 0}, {1280, 720}, {{{"type", "Image"}}}),
                                               Button("E", {0, -250})},
                                              1));
                 },
                 {"E"}},
        SkipCase{"seen through a graphic that lets the pointer through",
                 [](json& c) {
                     // Just as large and as late in the drawing order as a covering panel, but
                     // with RaycastTarget off it blocks no pointer and therefore no focus.
                     c[0]["children"].push_back(Element("glow", {0, 0}, {1280, 720},
                                                        {{{"type", "Image"}, {"RaycastTarget", false}}}));
                 },
                 {"A", "B", "C", "S", "D"}}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST_F(NavigationTest, WhenTheFocusedWidgetGoesTheFocusMovesToTheNearestLeft) {
    Build();
    std::map<std::string, engine::GameObject*> widgets;
    // Collected while all are active, so the steps below need not look up inactive objects by
    // name.
    for (const char* name : {"A", "B", "C", "S", "D"})
        widgets[name] = &Object(name);
    keys.PressAll({"Down", "Right"});
    ASSERT_EQ(keys.Focused(), "B");
    widgets["B"]->SetActive(false);
    // It moves on once what it can reach has held still for a frame.
    keys.Idle();
    keys.Idle();
    // S is 150 away from B, while A and C are 200 away.
    EXPECT_EQ(keys.Focused(), "S");
    // Nothing left to focus: none until a widget comes back, then the nearest again.
    for (const char* name : {"A", "C", "S", "D"})
        widgets[name]->SetActive(false);
    // With nothing to move to, one frame is enough for the focus to go.
    keys.Idle();
    EXPECT_EQ(keys.Focused(), "");
    widgets["C"]->SetActive(true);
    keys.Idle();
    keys.Idle();
    EXPECT_EQ(keys.Focused(), "C");
}

// The focus was on A at (-200, 150). With the dialog at rest, Top at (0, 100) is about 206 away
// and Bottom at (0, -150) about 361, so Top has to win although Bottom is on the screen first.
TEST_F(NavigationTest, ADialogSlidingInTakesTheFocusOnItsWidgetNearestToWhereTheFocusWasOnceItStops) {
    json shade = Element("shade", {0, 0}, {1280, 720}, {{{"type", "Image"}, {"Color", {0, 0, 0, 0.5}}}});
    // Starts inactive, or it would cover the first canvas and A could not take the focus.
    shade["active"] = false;
    json dialog = Element("dialog", {0, 900}, {600, 500}, json::array(),
                          {Button("Top", {0, 100}), Button("Bottom", {0, -150})});
    Build({ui_testing::CanvasOf(Layout()), ui_testing::CanvasOf({shade, dialog}, 1)});
    // Reached through the dialog's parent, as the shade is still inactive here.
    engine::GameObject& shadeObject = Object("dialog").transform().parent()->Find("shade")->gameObject();
    keys.Press("Down");
    ASSERT_EQ(keys.Focused(), "A");
    shadeObject.SetActive(true);
    auto& rect = *Object("dialog").GetComponent<engine::RectTransform>();
    // Coming down from above, its lower button comes into view first.
    for (float y = 750; y >= 0; y -= 150) {
        rect.SetAnchoredPosition({0, y});
        keys.Idle();
        EXPECT_NE(keys.Focused(), "Bottom") << y;
    }
    // The first frame in which the dialog has not moved since the one before.
    keys.Idle();
    EXPECT_EQ(keys.Focused(), "Top");
}

TEST_F(NavigationTest, SubmitPressesTheFocusedButtonOrFlipsTheFocusedToggleAndIsConsumed) {
    json layout = Layout();
    // T stands level with D and to its right, which makes it the last in reading order.
    layout.push_back(
        Element("T", {200, -150}, {100, 100},
                {{{"type", "Image"}}, {{"type", "Toggle"}, {"OnValueChanged", {Action("probe", "Flag")}}}}));
    Build({ui_testing::CanvasOf(layout)});
    keys.Press("Submit");
    EXPECT_EQ(keys.Focused(), "A");
    EXPECT_TRUE(Calls().empty()) << "the first press only shows the focus";
    keys.Press("Submit");
    EXPECT_FALSE(keys.reachedGameplay());
    keys.PressAll({"Right", "Submit"});
    EXPECT_FALSE(keys.reachedGameplay());
    // From B, four Tabs pass C, S and D and stop on T. The two Submits then switch it on and off
    // again.
    keys.PressAll({"Tab", "Tab", "Tab", "Tab", "Submit", "Submit"});
    EXPECT_EQ(keys.Focused(), "T");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A", "B", "on", "off"}));
}

// A step goes to the next tenth in its direction instead of adding 0.1: Right from 0.55 gives 0.6,
// not 0.65. The last Right finds the slider at 1 and changes nothing, but must still be consumed
// and leave the focus where it is.
TEST_F(NavigationTest, LeftAndRightStepTheFocusedSliderInsteadOfMovingTheFocus) {
    Build();
    auto& slider = *Object("S").GetComponent<engine::Slider>();
    keys.PressAll({"Down", "Down"});
    ASSERT_EQ(keys.Focused(), "S");
    struct Step {
        const char* key;
        float value;
    };
    // From 0.55, steps land on tenths; at either end the press is still the slider's.
    const Step steps[] = {{"Right", 0.6f}, {"Right", 0.7f}, {"Left", 0.6f},  {"Left", 0.5f},
                          {"Right", 0.6f}, {"Right", 0.7f}, {"Right", 0.8f}, {"Right", 0.9f},
                          {"Right", 1.0f}, {"Right", 1.0f}};
    for (const Step& step : steps) {
        keys.Press(step.key);
        EXPECT_NEAR(slider.value(), step.value, 1e-5) << step.key;
        EXPECT_FALSE(keys.reachedGameplay());
        EXPECT_EQ(keys.Focused(), "S");
    }
    EXPECT_EQ(Calls().size(), 9u) << "every change but the last reached the slider's actions";
}

TEST_F(NavigationTest, TheFocusShowsAfterANavigationKeyAndHidesWhenThePointerIsUsed) {
    Build();
    keys.Idle();
    EXPECT_EQ(keys.Focused(), "") << "a mouse player never sees the focus";
    // Down shows the focus on A and Right moves it to B, the place that has to be remembered while
    // the focus is hidden.
    keys.PressAll({"Down", "Right"});
    EXPECT_EQ(keys.Focused(), "B");
    keys.MovePointer({10, 10});
    EXPECT_EQ(keys.Focused(), "");
    // Back where it was, and that press only showed it.
    keys.Press("Right");
    EXPECT_EQ(keys.Focused(), "B");
    // An empty spot inside the screen's bottom right corner, clear of all widgets, so it is the
    // use of the pointer that hides the focus and not a click on something.
    ui_testing::Pointer(w.world).Tap({600, -340});
    EXPECT_EQ(keys.Focused(), "");
    // Menu is no navigation key.
    keys.Press("Menu");
    EXPECT_EQ(keys.Focused(), "");
    EXPECT_TRUE(keys.reachedGameplay());
}

TEST(FocusRingTest, ACanvasDrawsTheRingAroundItsFocusedWidgetOnlyWhileTheFocusShows) {
    testing_support::RenderFixture r;
    r.test.Build(Scene({ui_testing::CanvasOf(Layout())}));
    Keys keys(r.test.world);
    // Button A spans x 390..490, y 160..260 in output pixels; the ring lies just outside it.
    const int ringX = 490 + static_cast<int>(engine::FocusRing::Gap + engine::FocusRing::Width / 2);
    // A loose match for the ring's colour. Black fails the floors on red and green, and white
    // fails because its red and blue are equal.
    auto gold = [&] {
        testing_support::Rgb p = r.Pixel(ringX, 210);
        return p.r > 180 && p.g > 120 && p.r - p.b > 60;
    };
    keys.Idle();
    r.Draw();
    EXPECT_FALSE(gold());
    // The first Tab shows the focus on A, the button whose edge is sampled.
    keys.Press("Tab");
    r.Draw();
    EXPECT_TRUE(gold()) << "ring at " << ringX << ": " << r.Pixel(ringX, 210);
    // The widget itself stays uncovered.
    EXPECT_EQ(r.Pixel(440, 210), (testing_support::Rgb{255, 255, 255}));
    keys.MovePointer({10, 10});
    r.Draw();
    EXPECT_FALSE(gold());
}

}  // namespace
