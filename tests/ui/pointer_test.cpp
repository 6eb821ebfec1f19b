// Which widget a press lands on, what the press does to gameplay, and what widgets do with it.

#include <gtest/gtest.h>

#include "engine/ui/drag_area.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_fixture.hpp"
#include "ui_probe.hpp"

namespace {

using engine::Vec2;
using ui_testing::Action;
using ui_testing::Element;
using ui_testing::json;
using ui_testing::UiProbe;

// The probe beside the canvases, in one file so that widgets can refer to it.
json WithProbe(json canvases) {
    // Button, slider and toggle actions name this id as their Target, so the two must stay the
    // same. Inserting at begin() needs canvases to be a JSON array; it is passed by value, so the
    // caller's JSON keeps its contents.
    canvases.insert(canvases.begin(),
                    json{{"name", "probe"}, {"id", "probe"}, {"components", {{{"type", "UiProbe"}}}}});
    return {{"name", "Scene"}, {"children", canvases}};
}

// Clicking the button makes the probe record word. The label is 260 wide on a 200 wide button, so
// it sticks out by 30 on both sides: for a button at x 0 the button ends at -100 and its label at
// -130, and a press at -120 hits the label alone.
json ButtonAt(const std::string& word, Vec2 position, bool interactable = true) {
    return Element(
        word, position, {200, 100},
        {{{"type", "Image"}},
         {{"type", "Button"}, {"Interactable", interactable}, {"OnClick", {Action("probe", "Say", word)}}}},
        {Element(word + " label", {0, 0}, {260, 20}, {{{"type", "Image"}}})});
}

// With RaycastTarget off the image does not catch presses, so as the last sibling over a whole
// canvas it must leave the widgets beneath it reachable.
json NonCatching(const std::string& name, Vec2 position, Vec2 size) {
    return Element(name, position, size, {{{"type", "Image"}, {"RaycastTarget", false}}});
}

// The reference is to the probe's own list, so it must not outlive w, and w needs a scene built
// through WithProbe.
const std::vector<std::string>& Calls(testing_support::TestWorld& w) {
    return w.world.FindObjectOfType<UiProbe>()->calls;
}

TEST(PointerTest, APressGoesToTheTopmostGraphicAndIsConsumedOnlyByAWidgetThatTakesIt) {
    struct Case {
        const char* where;
        Vec2 at;  // canvas position
        const char* clicked;
        bool reachesGameplay;
    };
    // "back" spans x -100 to 100 and "front" 0 to 200, so 60 lies on both and 140 on "front"
    // alone. The 300 x 150 panel hides all of "covered": it catches the press but has no widget to
    // take it, so no button clicks and gameplay still gets the press. An empty clicked stands for
    // no click.
    const Case cases[] = {
        {"back only", {-90, 0}, "back", false},
        {"both: the later sibling is on top", {60, 0}, "front", false},
        {"a child reaching beyond its button", {-120, 0}, "back", false},
        {"front only", {140, 0}, "front", false},
        {"nothing", {-500, -300}, "", true},
        {"a button that is not interactable", {-400, 0}, "", true},
        {"a panel over a button", {400, 200}, "", true},
        {"the top canvas's button over the first canvas's", {0, -250}, "top", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A new world for each case keeps the probe's list down to that case's own click.
        testing_support::TestWorld w;
        w.Build(WithProbe({
            // Created first but drawn last: its order is higher.
            ui_testing::CanvasOf({ButtonAt("top", {0, -250})}, 5),
            ui_testing::CanvasOf({ButtonAt("back", {0, 0}), ButtonAt("front", {100, 0}),
                                  ButtonAt("lower", {0, -250}), ButtonAt("disabled", {-400, 0}, false),
                                  ButtonAt("covered", {400, 200}),
                                  Element("panel", {400, 200}, {300, 150}, {{{"type", "Image"}}}),
                                  NonCatching("overlay", {0, 0}, {1280, 720})}),
        }));
        ui_testing::Pointer pointer(w.world);
        pointer.Press(c.at);
        // This is asked before Release, because Release begins another input frame and the answer
        // belongs to the frame of the press.
        EXPECT_EQ(pointer.pressReachedGameplay(), c.reachesGameplay);
        pointer.Release(c.at);
        // Testing the first character turns "" into an empty list; without it the expectation
        // would be a list holding one empty string.
        EXPECT_EQ(Calls(w), c.clicked[0] ? std::vector<std::string>{c.clicked} : std::vector<std::string>{});
    }
}

// The first press starts on "a" and ends on "b", so neither clicks. The second leaves "b" for "a"
// but comes back to (180, 10), inside the 100 to 300 that "b" spans, and clicks: wandering off in
// between does not cancel it.
TEST(PointerTest, AClickNeedsTheReleaseOverThePressedButton) {
    testing_support::TestWorld w;
    w.Build(WithProbe({ui_testing::CanvasOf({ButtonAt("a", {-200, 0}), ButtonAt("b", {200, 0})})}));
    ui_testing::Pointer pointer(w.world);
    pointer.Press({-200, 0});
    pointer.Release({200, 0});
    pointer.Press({200, 0});
    pointer.MoveTo({-200, 0});
    pointer.MoveTo({180, 10});
    pointer.Release({180, 10});
    EXPECT_EQ(Calls(w), std::vector<std::string>{"b"});
}

TEST(PointerTest, ASliderFollowsThePointerAlongItsAreaAndReportsEachChange) {
    testing_support::TestWorld w;
    // The area is narrower than the slider, 400 against 440, to show which of them the value is
    // measured along. A press at -100 gives (-100 + 200) / 400 = 0.25; along the slider itself it
    // would be about 0.27.
    json handleArea = Element("area", {0, 0}, {400, 40}, json::array(),
                              {Element("handle", {0, 0}, {20, 20}, {{{"type", "Image"}}})});
    w.Build(WithProbe({ui_testing::CanvasOf({Element("slider", {0, 0}, {440, 40},
                                                     {{{"type", "Image"}},
                                                      {{"type", "Slider"},
                                                       {"Value", 0.5},
                                                       {"FillRect", {{"ref", "fill"}}},
                                                       {"HandleRect", {{"ref", "handle"}}},
                                                       {"OnValueChanged", {Action("probe", "Take")}}}},
                                                     {Element("fill", {0, 0}, {0, 0}), handleArea})})}));
    auto* slider = w.world.FindObjectOfType<engine::Slider>();
    // The slider shows its value through the anchors of the fill and the handle, so their
    // anchorMax x should equal the value.
    auto anchorOf = [&](const char* name) {
        return w.world.Find(name)->GetComponent<engine::RectTransform>()->anchorMax().x;
    };

    ui_testing::Pointer pointer(w.world);
    pointer.Press({-100, 0});  // a quarter along the 400 the handle slides in
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The y of 30 is beyond the slider's half height of 20, so this also shows that a held slider
    // keeps following the pointer outside its own rectangle.
    pointer.MoveTo({100, 30});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(anchorOf("fill"), 0.75f);
    EXPECT_FLOAT_EQ(anchorOf("handle"), 0.75f);
    pointer.MoveTo({600, 0});  // beyond the end
    pointer.Release({600, 0});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->SetValue(1);  // unchanged: no report
    slider->SetValueWithoutNotify(0.1f);
    // Three reports: the press, the first move, and the move past the end, which is clamped to 1.
    // The release at that same place adds none, nor do the two setter calls. "Take" has no
    // argument of its own, so the reported value is what the probe records.
    EXPECT_EQ(Calls(w), (std::vector<std::string>{"0.250000", "0.750000", "1.000000"}));
}

TEST(PointerTest, TogglesInAGroupKeepOneOn) {
    struct Case {
        bool allowSwitchOff;
        std::vector<int> clicks;
        std::string states;  // 1 for on
        std::vector<std::string> reports;
    };
    // Toggle 0 starts on. Clicking 1 reports "off 0" before "on 1", so the old toggle goes off
    // first. Clicking 1 again changes and reports nothing unless switching off is allowed, in
    // which case a group may end with none on, as "000" shows.
    const Case cases[] = {
        {false, {1}, "010", {"off 0", "on 1"}},
        {false, {1, 1}, "010", {"off 0", "on 1"}},
        {true, {0}, "000", {"off 0"}},
        {false, {2, 0}, "100", {"off 0", "on 2", "off 2", "on 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.clicks) + (c.allowSwitchOff ? " switch-off allowed" : ""));
        testing_support::TestWorld w;
        json toggles = json::array();
        // Each change runs two actions in order, "Flag" for the new state and then "Say" for the
        // toggle's number, so the probe gets two entries per change.
        for (int i = 0; i < 3; ++i)
            toggles.push_back(Element(
                "t" + std::to_string(i), {0, 0}, {10, 10},
                {{{"type", "Toggle"},
                  {"IsOn", i == 0},
                  {"Group", {{"ref", "group"}}},
                  {"Checkmark", {{"ref", "mark" + std::to_string(i)}}},
                  {"OnValueChanged", {Action("probe", "Flag"), Action("probe", "Say", std::to_string(i))}}}},
                {Element("mark" + std::to_string(i), {0, 0}, {5, 5}, {{{"type", "Image"}}})}));
        w.Build(WithProbe({ui_testing::CanvasOf(
            {Element("group", {0, 0}, {10, 10},
                     {{{"type", "ToggleGroup"}, {"AllowSwitchOff", c.allowSwitchOff}}}, toggles)})}));
        // The handler is called directly because the three toggles lie on the same spot, where a
        // pointer could not choose between them.
        for (int i : c.clicks)
            w.world.Find("t" + std::to_string(i))->GetComponent<engine::Toggle>()->OnPointerClick({});
        std::string states;
        for (int i = 0; i < 3; ++i) {
            bool on = w.world.Find("t" + std::to_string(i))->GetComponent<engine::Toggle>()->isOn();
            states += on ? '1' : '0';
            EXPECT_EQ(w.world.Find("mark" + std::to_string(i))->GetComponent<engine::Graphic>()->enabled(),
                      on);
        }
        EXPECT_EQ(states, c.states);
        std::vector<std::string> reports;
        const auto& calls = Calls(w);
        // Joins each state with the number after it, as in "off" and "0" to "off 0". Comparing i +
        // 1 with the size avoids subtracting from an unsigned size, which would wrap around for an
        // empty list.
        for (size_t i = 0; i + 1 < calls.size(); i += 2)
            reports.push_back(calls[i] + " " + calls[i + 1]);
        EXPECT_EQ(reports, c.reports);
    }
}

// All three drag events go into one list, so the test checks their order relative to each other as
// well as their positions.
class DragRecorder : public engine::Component {
public:
    std::vector<std::string> events;
    void Record(const char* kind, const engine::PointerEvent& e) {
        events.push_back(std::string(kind) + " from " + Format(e.pressPosition) + " at " +
                         Format(e.position));
    }
    void Began(const engine::PointerEvent& e) { Record("begin", e); }
    void Dragged(const engine::PointerEvent& e) { Record("drag", e); }
    void Ended(const engine::PointerEvent& e) { Record("end", e); }
    static std::string Format(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

// Events carry screen pixels, which are canvas positions plus (640, 360): the move to (-60, 0)
// reads 580,360. That move yields both "begin" and "drag", its repetition yields nothing, and the
// release at a new place yields a last "drag" before "end". The press position stays 640,360
// throughout.
TEST(PointerTest, DragsReportWhereThePressStartedAndWhereThePointerIs) {
    testing_support::TestWorld w;
    w.Build(ui_testing::CanvasOf(
        {Element("swipe", {0, 0}, {1280, 200}, {{{"type", "Image"}}, {{"type", "DragArea"}}})}));
    auto* area = w.world.FindObjectOfType<engine::DragArea>();
    auto& recorder = w.world.CreateObject("recorder").AddComponent<DragRecorder>();
    // The subscriptions have to be in place before the pointer moves, or the recorder would miss
    // the beginning of the drag.
    area->DragBegan.Subscribe(&recorder, &DragRecorder::Began);
    area->Dragged.Subscribe(&recorder, &DragRecorder::Dragged);
    area->DragEnded.Subscribe(&recorder, &DragRecorder::Ended);

    ui_testing::Pointer pointer(w.world);
    pointer.Press({0, 0});
    EXPECT_FALSE(pointer.pressReachedGameplay());
    pointer.MoveTo({3, 0});  // within the threshold: not a drag yet
    pointer.MoveTo({-60, 0});
    pointer.MoveTo({-60, 0});
    pointer.MoveTo({-90, 300});  // off the area: still the same drag
    pointer.Release({-100, 300});
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"begin from 640,360 at 580,360", "drag from 640,360 at 580,360",
                                        "drag from 640,360 at 550,660", "drag from 640,360 at 540,660",
                                        "end from 640,360 at 540,660"}));
}

}  // namespace
