/*
 * Checks how sliders and dropdowns limit their value, follow touches and report changes. The tests
 * build widgets from scene JSON through UiWorld, drive them by direct calls or by touches, and
 * compare the stored value with the probe's journal. Reading the journal also empties it, so an
 * expectation on it covers what fired since the previous read. Touch points and widget rectangles
 * use the same numbers here, counted from the bottom left of the 1280 x 720 screen.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"
#include "ui_world.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace gw::test {
namespace {

// No "arg" is given, so the probe receives the slider's new value.
const char* kReport = R"([{"target": "Probe", "component": "UiProbe", "op": "TakeFloat"}])";

TEST(SliderTest, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
    UiWorld ui;
    ui.LoadCanvas(std::string(R"([{"name": "Whole", "components": [{"type": "Slider", "fields": {
        "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 15, "onValueChanged": )") +
                  kReport + R"(}}]}, {"name": "Fine", "components": [{"type": "Slider", "fields": {
        "minValue": 1, "maxValue": -1, "value": 0.25, "onValueChanged": )" +
                  kReport + "}}]}]");
    Slider& whole = ui.Get<Slider>("Canvas/Whole");
    EXPECT_EQ(whole.value, 10);  // the file's 15 lies outside the range
    // Bringing the loaded 15 down to 10 is not a change to report.
    EXPECT_THAT(UiProbe::Take(), IsEmpty());

    struct Case {
        float set, stored;
        bool reported;
    };
    // The order matters, as each case starts from the value the last one left. 3.4 rounds to 3 and
    // is reported; 3.2 also rounds to 3, which is already stored, so nothing fires. In the same
    // way 9.6 rounds to the 10 that 99 was clamped to. NaN must not be stored, since it would
    // compare unequal to everything, itself included.
    const Case wholeCases[] = {{3.4f, 3, true},
                               {3.2f, 3, false},
                               {3.5f, 4, true},
                               {-5, 0, true},
                               {99, 10, true},
                               {9.6f, 10, false},
                               {std::numeric_limits<float>::quiet_NaN(), 0, true}};
    for (const Case& c : wholeCases) {
        whole.SetValue(c.set);
        EXPECT_EQ(whole.value, c.stored) << c.set;
        EXPECT_EQ(UiProbe::Take().size(), c.reported ? 1u : 0u) << c.set;
    }
    whole.SetValue(7);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("float:7"));

    // Ends given in either order; fractions kept.
    Slider& fine = ui.Get<Slider>("Canvas/Fine");
    EXPECT_EQ(fine.value, 0.25f);
    // The lower end is -1 although the file gives it as maxValue.
    fine.SetValue(-3);
    EXPECT_EQ(fine.value, -1);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("float:-1"));
    fine.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(fine.value, 0.5f);
    EXPECT_THAT(UiProbe::Take(), IsEmpty());

    // A whole-number range whose ends are not whole keeps to the whole numbers inside it.
    Slider odd;
    odd.minValue = 0.5f;
    odd.maxValue = 2.5f;
    odd.wholeNumbers = true;
    // The whole numbers between 0.5 and 2.5 are 1 and 2, so 2.5 has to come down to 2; rounding it
    // up to 3 would leave the range.
    EXPECT_EQ(odd.Constrain(0.6f), 1);
    EXPECT_EQ(odd.Constrain(2.5f), 2);
}

TEST(SliderTest, PressingAndDraggingMoveTheValueToTheFinger) {
    UiWorld ui;
    ui.LoadCanvas(std::string(R"([{"name": "S", "components": [)") + At(100, 100, 400, 40) +
                  R"(, {"type": "Slider", "fields": {"minValue": 0, "maxValue": 100,
                      "wholeNumbers": true, "onValueChanged": )" +
                  kReport + R"(}}]},
        {"name": "Up", "components": [)" +
                  At(700, 100, 40, 400) +
                  R"(, {"type": "Slider", "fields": {"direction": "BottomToTop"}}]},
        {"name": "Set", "components": [)" +
                  At(900, 100, 100, 100) +
                  R"(, {"type": "Button", "fields": {"onClick": [
            {"target": "Canvas/S", "component": "Slider", "op": "SetValue", "arg": 42}]}}]}])");
    Slider& s = ui.Get<Slider>("Canvas/S");
    // The slider spans x from 100 to 500, so 200 is a quarter of the way: 100 / 400 of the range 0
    // to 100 is 25. The press alone sets it, before any drag.
    ui.Down({200, 120});
    EXPECT_EQ(s.value, 25);
    // The point is also below the slider's rectangle, whose y runs from 100 to 140; the drag keeps
    // its hold outside it.
    ui.Move({1200, 50});  // beyond the end: the maximum
    EXPECT_EQ(s.value, 100);
    ui.Up({1200, 50});
    ui.Move({300, 120});  // not pressed any more
    EXPECT_EQ(s.value, 100);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("float:25", "float:100"));

    // The box runs from y 100 to 500, so 400 gives 300 / 400 = 0.75 on a range left at its
    // defaults.
    ui.Tap({720, 400}, 1);  // a vertical slider reads the height
    EXPECT_NEAR(ui.Get<Slider>("Canvas/Up").value, 0.75f, 1e-6);

    ui.Tap({950, 150});  // the operation bound to a button
    EXPECT_EQ(s.value, 42);
}

// A lever that springs back: each drag starts from the middle, and letting go reports
// nothing (the player changed nothing by it).
TEST(SliderTest, ASliderThatSpringsBackReturnsToTheMiddleOnReleaseWithoutAnEvent) {
    // The same drag runs with the option off and on, so the events must match and only the final
    // value may differ.
    for (const bool springsBack : {false, true}) {
        SCOPED_TRACE(springsBack ? "springs back" : "stays");
        UiWorld ui;
        ui.LoadCanvas(std::string(R"([{"name": "S", "components": [)") + At(100, 100, 400, 40) +
                      R"(, {"type": "Slider", "fields": {"minValue": -50, "maxValue": 50,
                          "springsBack": )" +
                      (springsBack ? "true" : "false") + R"(, "onValueChanged": )" + kReport +
                      R"(}}]}])");
        Slider& s = ui.Get<Slider>("Canvas/S");
        // Three quarters along: -50 + 0.75 * 100 = 25. The move to x 500 then reaches the right
        // end, 50.
        ui.Down({400, 120});
        ui.Move({500, 120});
        ui.Up({500, 120});
        EXPECT_THAT(UiProbe::Take(), ElementsAre("float:25", "float:50"));
        EXPECT_EQ(s.value, springsBack ? 0 : 50);
    }
}

// Puts a dropdown in front of a button that fills the screen, so a touch that gets past the
// dropdown shows up as "Ping" in the journal.
class DropdownTest : public ::testing::Test {
  protected:
    // The box's bottom edge is at y. Three rows of 60 need 180 units below it, which 400 leaves
    // and 20 does not.
    void Load(float y) {
        ui.LoadCanvas(R"([{"name": "Behind", "components": [)" + At(0, 0, 1280, 720) +
                      R"(, {"type": "Button", "fields": {"onClick": [
                          {"target": "Probe", "component": "UiProbe", "op": "Ping"}]}}]},
            {"name": "Quality", "components": [)" +
                      At(100, y, 300, 60) +
                      R"(, {"type": "Dropdown", "fields": {"options": ["Low", "Medium", "High"],
                          "value": 5, "onValueChanged": [
                          {"target": "Probe", "component": "UiProbe", "op": "TakeInt"}]}}]}])");
    }
    Dropdown& dropdown() { return ui.Get<Dropdown>("Canvas/Quality"); }
    UiWorld ui;
};

TEST_F(DropdownTest, TheIndexIsClampedToTheOptions) {
    Load(400);
    EXPECT_EQ(dropdown().value, 2);  // the file's 5
    EXPECT_EQ(dropdown().captionText(), "High");
    // From 2, the -1 becomes 0 and is reported, and the 0 changes nothing; 9 becomes 2 and is
    // reported, and 7 becomes 2 again in silence.
    dropdown().SetValue(-1);
    dropdown().SetValue(0);
    dropdown().SetValue(9);
    dropdown().SetValue(7);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("int:0", "int:2"));

    // Without options the index stays 0, the caption is empty and the list refuses to open.
    Dropdown empty;
    empty.SetValue(3);
    EXPECT_EQ(empty.value, 0);
    EXPECT_EQ(empty.captionText(), "");
    empty.Show();
    EXPECT_FALSE(empty.expanded());
}

TEST_F(DropdownTest, ATapOpensTheListAndATapOnAnOptionPicksIt) {
    Load(400);
    ui.Tap({250, 430});
    ASSERT_TRUE(dropdown().expanded());
    // Rows as tall as the box, below it: Low 340..400, Medium 280..340, High 220..280.
    ui.Tap({250, 310});
    EXPECT_FALSE(dropdown().expanded());
    EXPECT_EQ(dropdown().value, 1);
    EXPECT_THAT(UiProbe::Take(), ElementsAre("int:1"));

    // A touch beside the open list closes it and does not reach the button behind.
    ui.Tap({250, 430});
    ui.Tap({1000, 600});
    EXPECT_FALSE(dropdown().expanded());
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
    // The same point with the list closed does reach the button, so it was the open list that took
    // the tap before.
    ui.Tap({1000, 600});
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));

    // Sliding from one option to another picks neither; the box closes it again.
    ui.Tap({250, 430});
    // The press lands on Low and the release on High, and the list stays open.
    ui.Down({250, 370});
    ui.Move({250, 250});
    ui.Up({250, 250});
    EXPECT_TRUE(dropdown().expanded());
    ui.Tap({250, 430});
    EXPECT_FALSE(dropdown().expanded());
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
}

TEST_F(DropdownTest, NearTheBottomTheListOpensAbove) {
    Load(20);
    const Rect box = dropdown().gameObject().GetComponent<UIRect>()->ScreenRect(1280, 720);
    // The box covers y 20 to 80, so the rows stack on top of it from 80 to 260. The first option
    // is still the highest: Low 200 to 260, Medium 140 to 200, High 80 to 140.
    EXPECT_EQ(dropdown().OptionRect(0, box, 720), (Rect{{100, 200}, {400, 260}}));
    EXPECT_EQ(dropdown().OptionRect(2, box, 720), (Rect{{100, 80}, {400, 140}}));
    ui.Tap({250, 50});
    ui.Tap({250, 100});
    EXPECT_EQ(dropdown().value, 2);
}

}  // namespace
}  // namespace gw::test
