// RepeatWhileHeld: one call per frame while its hold button is held, by key or by script.

#include <gtest/gtest.h>

#include "machine/repeat_while_held.h"
#include "platform/core/registry.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {

// Call target for the scenes below. The tests read `calls` only as a difference between two
// moments.
class HeldCallCounter : public Component {
  public:
    int calls = 0;
    void Count() { ++calls; }
};

// The registered name is what the "op" entry in kCount refers to, so the two strings must stay
// equal.
GW_REGISTER_COMPONENT(HeldCallCounter) {
    t.op("Count", &HeldCallCounter::Count);
}

namespace {

class RepeatWhileHeldTest : public ::testing::Test {
  protected:
    // Splices `repeaterFields` in as raw JSON, so it must be a complete object, braces included.
    // Pedal listens to W and the repeater's own button to X, which lets a test tell which of the
    // two is followed.
    void Load(const std::string& repeaterFields) {
        ASSERT_TRUE(world.Load(R"({"objects": [
          {"name": "Counter", "components": [{"type": "HeldCallCounter"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Pedal", "components": [{"type": "UIRect"},
              {"type": "HoldButton", "fields": {"keys": ["W"]}}]},
            {"name": "Repeater", "components": [{"type": "UIRect"},
              {"type": "HoldButton", "fields": {"keys": ["X"]}},
              {"type": "RepeatWhileHeld", "fields": )" +
                               repeaterFields + R"(}]}]}]})"));
        counter = world.Object("Counter").GetComponent<HeldCallCounter>();
        world.Step();
    }
    // Measures the change over these frames alone, so calls made in earlier steps do not count.
    int CallsOver(int frames) {
        const int before = counter->calls;
        world.Step(frames);
        return counter->calls - before;
    }

    // Declared before `world`, which takes its address: members are built in this order and
    // destroyed in reverse, so the store outlives the world.
    MemoryPrefs prefs;
    TestWorld world{&prefs, /*withSystems=*/true};
    HeldCallCounter* counter = nullptr;
};

constexpr const char* kCount =
    R"([{"target": "Counter", "component": "HeldCallCounter", "op": "Count"}])";

TEST_F(RepeatWhileHeldTest, CallsOncePerFrameWhileItsOwnButtonIsHeldAndNeverOtherwise) {
    Load(std::string(R"({"whileHeld": )") + kCount + "}");
    EXPECT_EQ(CallsOver(5), 0);
    world.engine.input().SetKeyState(KeyCode::X, true);
    world.Step();  // the button takes the key after this frame's updates
    EXPECT_EQ(CallsOver(10), 10);
    world.engine.input().SetKeyState(KeyCode::X, false);
    // The release also needs a frame to reach the button, so this one is left out of the count.
    world.Step();
    EXPECT_EQ(CallsOver(5), 0);
}

TEST_F(RepeatWhileHeldTest, FollowsTheNamedButtonInsteadOfItsOwn) {
    Load(std::string(R"({"button": "Canvas/Pedal", "whileHeld": )") + kCount + "}");
    world.engine.input().SetKeyState(KeyCode::X, true);
    world.Step();
    EXPECT_EQ(CallsOver(5), 0) << "its own button is not the one it follows";
    // X stays down here, so exactly 5 calls in 5 frames also shows that the two held buttons do
    // not add up.
    world.engine.input().SetKeyState(KeyCode::W, true);
    world.Step();
    EXPECT_EQ(CallsOver(5), 5);
}

}  // namespace
}  // namespace gw::test
