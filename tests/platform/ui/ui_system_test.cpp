/*
 * Feeds touches into an engine running a small UI scene and checks which widget, if any, acts on
 * them. Buttons in the JSON scenes are bound to operations of the probe, so a hit shows up as
 * "Ping" or "Pong" in its journal. Reading the journal also empties it, so an expectation sees
 * what fired since the previous read. The touch helpers run a frame for each event, which gives
 * the UI its turn before the next line looks at the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_screen.h"
#include "ui_world.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace gw::test {
namespace {

// The name and operation go into the JSON unescaped, so neither may hold a quote or backslash. The
// click is bound to an object called "Probe", which the scene must contain: LoadCanvas adds one, a
// scene written out by hand has to declare its own.
std::string ButtonAt(const std::string& name, float x, float y, const char* op) {
    return R"({"name": ")" + name + R"(", "components": [)" + At(x, y, 200, 200) +
           R"(, {"type": "Button", "fields": {"onClick": [
               {"target": "Probe", "component": "UiProbe", "op": ")" +
           op + R"("}]}}]})";
}

// A JSON list of widget descriptions.
std::string List(std::initializer_list<std::string> items) {
    std::string out = "[";
    for (const std::string& item : items) {
        // A length above 1 means an item already follows the opening bracket, so the first item
        // gets no comma and an empty list comes out as "[]".
        if (out.size() > 1) out += ", ";
        out += item;
    }
    return out + "]";
}

TEST(UiSystemTest, TheTopmostWidgetTakesTheTouchAndCoversWhatIsBelow) {
    UiWorld ui;
    // The panel spans 600..900 by 100..400. Its child is placed from the panel's own corner, so
    // (0, 0) puts it at 600..800 by 100..300 on the screen.
    const std::string cover = R"({"name": "Cover", "components": [)" + At(600, 100, 300, 300) +
                              R"(, {"type": "Panel"}], "children": )" +
                              List({ButtonAt("Inner", 0, 0, "Pong")}) + "}";
    // List order is drawing order, later on top. A spans 100..300 and B 200..400 both ways, so
    // they share 200..300; "Over" spans 650..850 by 150..350 and overlaps both the panel and its
    // child.
    ui.LoadCanvas(List({ButtonAt("A", 100, 100, "Ping"), ButtonAt("B", 200, 200, "Pong"), cover,
                        ButtonAt("Over", 650, 150, "Ping")}));
    ui.Tap({250, 250});  // A and B overlap: B comes later
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Pong"));
    ui.Tap({150, 150});
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));
    // The panel takes what its children leave; a child lies on its parent, and "Over",
    // later than the whole panel, lies on the panel's child.
    ui.Tap({880, 380});
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
    ui.Tap({620, 120});
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Pong"));
    ui.Tap({700, 200});
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));
}

TEST(UiSystemTest, HigherSortingOrderCanvasesLieOnTop) {
    UiWorld ui;
    // Loaded directly because two canvases are needed. Hud comes first in the file, so by file
    // order alone the later Menu would win; the touch reaches "Top" because of its sorting order
    // of 5.
    ASSERT_TRUE(ui.world.Load(R"({"objects": [
        {"name": "Probe", "components": [{"type": "UiProbe"}]},
        {"name": "Hud", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}],
         "children": [)" + ButtonAt("Top", 100, 100, "Pong") +
                              R"(]},
        {"name": "Menu", "components": [{"type": "Canvas"}],
         "children": [)" + ButtonAt("Low", 100, 100, "Ping") +
                              "]}]}"));
    ui.Tap({150, 150});
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Pong"));
}

TEST(UiSystemTest, InactiveOrDisabledCanvasesAndWidgetsTakeNoInput) {
    UiWorld ui;
    ui.LoadCanvas(List({ButtonAt("Go", 100, 100, "Ping")}));
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    // The setters hold the world by reference and look the object up on each call, so they can
    // switch it off and back on within the loop.
    const Case cases[] = {
        {"canvas object", [&](bool on) { ui.Object("Canvas").SetActive(on); }},
        {"canvas component", [&](bool on) { ui.Get<Canvas>("Canvas").SetEnabled(on); }},
        {"button object", [&](bool on) { ui.Object("Canvas/Go").SetActive(on); }},
        {"button component",
         [&](bool on) { ui.Object("Canvas/Go").GetComponent<Button>()->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        c.set(false);
        ui.Down({150, 150});
        // Read while the finger is still down and checked later: after the lift the claim would be
        // gone whatever the switch did.
        const bool over = ui.ui().PointerOverUi();
        ui.Up({150, 150});
        ui.world.engine.input().SetKeyState(KeyCode::Return, true);
        c.set(true);
        EXPECT_THAT(UiProbe::Take(), IsEmpty()) << c.what;
        EXPECT_FALSE(over) << c.what;
        ui.world.engine.input().SetKeyState(KeyCode::Return, false);
        ui.Step();
    }
    // Shows that the silence above came from the switches: the same spot fires once all four are
    // on again.
    ui.Tap({150, 150});  // all back on
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));
}

// Reads the UI's claim on the pointer in Update, before the UI's own turn in the frame.
class PointerReader : public Component {
  public:
    void Update() override {
        if (auto* ui = engine().system<UiSystem>()) seenInUpdate = ui->PointerOverUi();
    }
    // Overwritten in each Update, so it holds the answer from the latest frame.
    bool seenInUpdate = false;
};

TEST(UiSystemTest, PointerOverUiClaimsFingersThatWentDownOnTheUi) {
    UiWorld ui;
    ui.LoadCanvas(R"([{"name": "Menu", "components": [)" + At(0, 0, 400, 400) +
                  R"(, {"type": "Panel"}]}, {"name": "Label", "components": [)" +
                  At(800, 0, 200, 100) + R"(, {"type": "Text", "fields": {"text": "Score"}}]}])");
    // The reader sits on the probe, outside the canvas, so it adds nothing that could catch a
    // touch.
    auto* reader = ui.Object("Probe").AddComponent<PointerReader>();
    ui.Step();
    EXPECT_FALSE(ui.ui().PointerOverUi());

    ui.Down({100, 100}, 0);
    // The touch is fed before the frame runs, so the claim has to be worked out from the waiting
    // touch; an answer kept from the previous frame would still be false here.
    EXPECT_TRUE(reader->seenInUpdate);  // known in the frame the finger went down
    EXPECT_TRUE(ui.ui().PointerOverUi(0));
    ui.Down({1000, 600}, 1);
    EXPECT_FALSE(ui.ui().PointerOverUi(1));
    ui.Move({1000, 600}, 0);  // dragged off the panel: still the UI's
    ui.Move({100, 100}, 1);   // dragged onto it: still the 3D view's
    EXPECT_TRUE(ui.ui().PointerOverUi(0));
    EXPECT_FALSE(ui.ui().PointerOverUi(1));
    ui.Up({1000, 600}, 0);
    EXPECT_TRUE(ui.ui().PointerOverUi(0));  // in the frame it lifts
    ui.Step();
    EXPECT_FALSE(ui.ui().PointerOverUi(0));
    // Finger 1 is still down and over the panel, yet the call without a finger is false: it asks
    // for claimed fingers, not for fingers that are down.
    EXPECT_FALSE(ui.ui().PointerOverUi());
    ui.Up({100, 100}, 1);

    ui.Down({900, 50}, 2);  // labels let touches through to the 3D view
    EXPECT_FALSE(ui.ui().PointerOverUi());
}

TEST(UiSystemTest, FollowsTheScreenSize) {
    UiWorld ui;
    ui.LoadCanvas(R"([{"name": "Corner", "components": [{"type": "UIRect", "fields": {
        "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 100]}},
        {"type": "Button", "fields": {"onClick": [
            {"target": "Probe", "component": "UiProbe", "op": "Ping"}]}}]}])");
    // Set after loading, so the layout has to pick up the new size by itself. The button moves
    // from 1180..1280 by 620..720 to 2360..2560 by 1240..1440.
    UiScreen::Set(2560, 1440);  // scale 2: the corner button is 200 x 200
    ui.Tap({2400, 1300});
    EXPECT_THAT(UiProbe::Take(), ElementsAre("Ping"));
    ui.Tap({1230, 670});  // where it was at 1280 x 720
    EXPECT_THAT(UiProbe::Take(), IsEmpty());
}

TEST(UiSystemTest, EveryEngineGetsTheSystem) {
    // A plain TestWorld, because UiWorld adds a UiSystem by hand and would hide a missing one.
    TestWorld world(nullptr, true);
    EXPECT_NE(world.engine.system<UiSystem>(), nullptr);
}

}  // namespace
}  // namespace gw::test
