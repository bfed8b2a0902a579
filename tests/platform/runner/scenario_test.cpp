/*
 * Runs JSON scripts against a small test world and reads a scene back as a dump. In the tests that
 * run frames, a script is parsed, then FireDue comes before each Step, so that what a script's
 * step sets is in place for the frame that Step runs. ScriptTarget is what the scripts act on: its
 * counters and label show what reached it. Faults in a script's text are expected from Parse,
 * while an object that is absent or cannot be clicked is found out when its step fires.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/ui_hooks.h"
#include "platform/runner/dumps.h"
#include "platform/runner/scenario.h"
#include "support/test_world.h"

using ::testing::HasSubstr;

namespace gw {

// A control that counts what scripts do to it.
class ScriptTarget : public Component, public Clickable, public Pressable, public TextHolder {
  public:
    // Clicks are counted apart from presses and releases, so a press and release is never taken
    // for a click. The total changes through the two registered operations.
    int clicks = 0, presses = 0, releases = 0, total = 0;
    std::string label = "ready";
    void Click() override { ++clicks; }
    void Press() override { ++presses; }
    void Release() override { ++releases; }
    // The scene dump reads this as the object's "text", even with the component disabled.
    const std::string& displayedText() const override { return label; }
    void Add(int n) { total += n; }
    void Reset() { total = 0; }
};

// Makes the type known by name to scene files and to "call" steps. Add takes an int and Reset
// takes nothing; the bad-script cases below lean on both signatures, so changing one changes the
// message expected there.
GW_REGISTER_COMPONENT(ScriptTarget) {
    t.op("Add", &ScriptTarget::Add);
    t.op("Reset", &ScriptTarget::Reset);
}

namespace test {
namespace {

// "s.json" is just the name that error messages begin with; the script comes from the text. Text
// that is not JSON throws nlohmann's own error, not a ScriptError, so the cases below must be
// well-formed JSON.
Scenario Parse(const std::string& text) {
    return Scenario::Parse(nlohmann::json::parse(text), "s.json");
}

// Recordings time their steps by frame number: a step fires before the frame of its number,
// whatever the clock reads; a pad's stick holds its value until set again.
TEST(ScenarioTest, StepsTimedByFrameFireBeforeTheirFrame) {
    TestWorld world;
    // The steps stand out of frame order on purpose: firing has to follow the frame numbers, not
    // the order of the list.
    Scenario script = Parse(R"({"steps": [
        {"frame": 2, "axis": "Right Vertical", "value": -0.5},
        {"frame": 0, "key_down": "W"},
        {"frame": 2, "key_up": "W"}]})");
    std::vector<std::pair<bool, float>> seen;
    for (int frame = 0; frame < 4; ++frame) {
        // The clock stands at 1000 throughout. If it decided what is due, every step would fire
        // before frame 0 and the key would never be seen held.
        script.FireDue(world.engine, 1000.0, frame);
        world.Step();
        const Input& input = world.engine.input();
        seen.emplace_back(input.GetKey(KeyCode::W), input.GetAxis("Right Vertical"));
    }
    // W goes down before frame 0 and up before frame 2, so frames 0 and 1 see it held. The stick
    // gets -0.5 before frame 2 and still has it in frame 3, though no step sets it again.
    const std::vector<std::pair<bool, float>> expected = {
        {true, 0.0f}, {true, 0.0f}, {false, -0.5f}, {false, -0.5f}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(script.finished());
}

TEST(ScenarioTest, BadScriptsNameTheStep) {
    struct Case {
        const char* steps;
        const char* message;
    };
    // Steps are counted from 1 in the messages. A value of 3e38 still fits a float and so reaches
    // the speed check, while 1e39 is refused before it. Speed is the length of the whole vector:
    // [0, 7072, -7072] has no part above 10000, yet its length is about 10001.3.
    const Case cases[] = {
        {R"([{"key_down": "A"}])", "step 1: needs \"at\""},
        {R"([{"at": 0, "key_down": "A"}, {"at": 1}])", "step 2: has no action"},
        {R"([{"at": 0, "key_down": "Shift"}])", "step 1: unknown key name \"Shift\""},
        {R"([{"at": 0, "key_down": "A", "click": "B"}])", "step 1: has two actions"},
        {R"([{"at": -1, "key_up": "A"}])", "step 1: \"at\" is negative"},
        {R"([{"at": 0, "call": "X", "component": "Nope", "op": "Add"}])",
         "unknown component type Nope"},
        {R"([{"at": 0, "call": "X", "component": "ScriptTarget", "op": "Fly"}])",
         "ScriptTarget has no operation Fly"},
        {R"([{"at": 0, "call": "X", "component": "ScriptTarget", "op": "Add", "arg": "x"}])",
         "expected an integer"},
        {R"([{"at": 0, "call": "X", "component": "ScriptTarget", "op": "Reset", "arg": 1}])",
         "takes no argument"},
        {R"([{"at": 0, "touch": 0, "phase": "hover", "position": [1, 1]}])", "touch phase"},
        {R"([{"at": 0, "teleport": "#Player"}])", "teleport needs \"to\""},
        {R"([{"at": 0, "click": "A", "extra": 1}])", "unknown key \"extra\""},
        {R"([{"at": 0, "mouse_move": 3}])", "step 1: "},
        {R"([{"at": 0, "scroll": "up"}])", "step 1: "},
        {R"([{"at": 0, "velocity": "X", "value": [1e39, 0, 0]}])",
         "step 1: expected a finite number within a float's range, got 1e+39"},
        {R"([{"at": 0, "velocity": "X", "value": [3e38, 0, 0]}])",
         "step 1: velocity: faster than 10000 m/s: [3e+38, 0, 0]"},
        {R"([{"at": 0, "velocity": "X", "value": [0, 7072, -7072]}])",
         "step 1: velocity: faster than 10000 m/s"},
        {R"([{"at": 0, "touch": 0, "phase": "began", "position": [0, -1e39]}])",
         "step 1: expected a finite number within a float's range"},
        {R"([{"at": 0, "frame": 0, "key_down": "A"}])", "step 1: needs \"at\" or \"frame\""},
        {R"([{"frame": -1, "key_down": "A"}])", "step 1: \"frame\" is negative"},
        {R"([{"frame": 0.5, "key_down": "A"}])", "step 1: expected an integer"},
        {R"([{"frame": 0, "key_down": "A"}, {"at": 1, "key_up": "A"}])",
         "step 2: the script's steps are timed by \"frame\""},
        {R"([{"at": 0, "axis": "Mouse X", "value": 1}])", "step 1: axis is one of a pad's"},
        {R"([{"at": 0, "axis": "Horizontal", "value": 1.5}])", "outside -1..+1"},
        {R"([{"at": 0, "axis": "Horizontal"}])", "axis needs \"value\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        try {
            Parse(std::string(R"({"steps": )") + c.steps + "}");
            // Reached when Parse threw nothing. An exception of another type is not caught here
            // and fails the test by itself, with the remaining cases not run.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr("s.json: "));
            // A part of the message is enough, so a case may leave out the step number or the
            // value that was refused.
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(ScenarioTest, StepsFireInTheFirstFrameStartingAtOrAfterThem) {
    TestWorld world;
    // Goal is turned by 90 degrees so that the teleport can be seen to carry over the rotation as
    // well as the position.
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "T", "components": [{"type": "ScriptTarget"}]},
        {"name": "Goal", "transform": {"position": [5, 0, 2], "rotation": [0, 90, 0]}},
        {"name": "Car", "tag": "Player"}]})"));
    Scenario script = Parse(R"({"steps": [
        {"at": 0.05, "call": "T", "component": "ScriptTarget", "op": "Add", "arg": 2},
        {"at": 0, "click": "T"},
        {"at": 0.04, "press": "T"}, {"at": 0.04, "release": "T"},
        {"at": 0.02, "key_down": "Space"},
        {"at": 0.1, "teleport": "#Player", "to": "Goal"},
        {"at": 0.1, "touch": 3, "phase": "began", "position": [10, 20]}]})");
    auto* target = world.Object("T").GetComponent<ScriptTarget>();
    // The script is asked with the time at which the frame starts, before Step moves the clock on
    // by 0.02. Swapping the two calls would fire steps against the next frame's time.
    auto frame = [&] {
        script.FireDue(world.engine, world.engine.time().unscaledTime);
        world.Step();
    };
    frame();  // starts at 0
    EXPECT_EQ(target->clicks, 1);
    EXPECT_FALSE(world.engine.input().GetKey(KeyCode::Space));
    frame();  // starts at 0.02
    EXPECT_TRUE(world.engine.input().GetKeyDown(KeyCode::Space));
    frame();  // 0.04
    // Both steps are at 0.04, so a press and its release get through before one and the same
    // frame.
    EXPECT_EQ(target->presses, 1);
    EXPECT_EQ(target->releases, 1);
    // The 0.05 step must not fire early: this frame started at 0.04.
    EXPECT_EQ(target->total, 0);
    frame();  // 0.06: the 0.05 step fires here
    EXPECT_EQ(target->total, 2);
    frame();
    frame();  // 0.1
    EXPECT_EQ(world.Object("Car").transform().position(), glm::vec3(5, 0, 2));
    EXPECT_NEAR(world.Object("Car").transform().eulerAngles().y, 90, 1e-3);
    // The touch was begun with number 3 but is read at index 0, as it is the one touch there is.
    ASSERT_EQ(world.engine.input().touchCount(), 1);
    EXPECT_EQ(world.engine.input().GetTouch(0).position, glm::vec2(10, 20));
    EXPECT_TRUE(script.finished());
}

TEST(ScenarioTest, MouseStepsAddToTheMouseAxesOfTheirFrame) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": []})"));
    Scenario script = Parse(R"({"steps": [
        {"at": 0, "mouse_move": [2, -1]}, {"at": 0, "mouse_move": [0.5, 0]},
        {"at": 0, "scroll": 0.1}, {"at": 0.02, "scroll": -0.3}]})");
    const Input& input = world.engine.input();
    script.FireDue(world.engine, 0);
    world.Step();
    // Two moves in one frame add up: 2 + 0.5 across, -1 + 0 up.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -1);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.1f);
    script.FireDue(world.engine, 0.02);
    world.Step();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0) << "a delta lasts one frame";
    // The first frame's 0.1 is not carried over, or this would read -0.2.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), -0.3f);
}

TEST(ScenarioTest, AMissingObjectAtFiringTimeIsAnError) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Plain"}]})"));
    // Parse has no world to look names up in, so a name that no object has is accepted here and
    // throws from FireDue.
    Scenario script = Parse(R"({"steps": [{"at": 0, "click": "Nowhere"}]})");
    EXPECT_THROW(script.FireDue(world.engine, 0), ScriptError);
    // "Plain" does exist but has no component that takes a click, which is a different error from
    // a name not found.
    Scenario notClickable = Parse(R"({"steps": [{"at": 0, "click": "Plain"}]})");
    try {
        notClickable.FireDue(world.engine, 0);
        ADD_FAILURE();
    } catch (const ScriptError& e) {
        EXPECT_THAT(e.what(), HasSubstr("step 1: \"Plain\" is not clickable"));
    }
}

TEST(DumpTest, SceneDumpListsEveryObject) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Root", "tag": "Manager", "children": [
        {"name": "Label", "active": false, "transform": {"position": [1, 2, 3]},
         "components": [{"type": "ScriptTarget", "enabled": false}]}]}]})",
                           "dumped"));
    // The dump is one flat list with a parent before its child: Root is entry 0 and Label entry 1.
    // An inactive object and a disabled component are still listed, with their flags saying so.
    nlohmann::json dump = DumpScene(world.engine);
    ASSERT_EQ(dump["objects"].size(), 2u);
    const auto& label = dump["objects"][1];
    EXPECT_EQ(label["scene"], "dumped");
    EXPECT_EQ(label["path"], "Root/Label");
    EXPECT_EQ(label["activeSelf"], false);
    EXPECT_EQ(label["activeInHierarchy"], false);
    EXPECT_EQ(label["position"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
    EXPECT_EQ(label["components"][0]["type"], "ScriptTarget");
    EXPECT_EQ(label["components"][0]["enabled"], false);
    EXPECT_EQ(label["text"], "ready");
    EXPECT_EQ(dump["objects"][0]["tag"], "Manager");
}

}  // namespace
}  // namespace test
}  // namespace gw
