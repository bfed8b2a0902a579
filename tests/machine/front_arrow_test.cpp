/*
 * Drives the front arm by stick, keys, slider and buttons and checks its angle fields, limits,
 * sound pitch and rams. Stick and keys ask for a fixed step per frame; one that would leave its
 * range is dropped whole, and an arm step also turns the plate and Det the other way by the same
 * amount. The angle fields are the source and are written to the parts every frame, so most tests
 * compare fields, not transforms.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/front_arrow.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/joystick.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Arm speed 30 and plate speed 20 at 0.02 s a frame: steps of 0.6 and 0.4 degrees.
constexpr float kArmStep = 0.6f;
constexpr float kPlateStep = 0.4f;

// Extra fields are added after the defaults, so a name given twice has to take the later value;
// the test of swapped limits counts on that.
std::string ArmScene(const std::string& fields) {
    return R"({"objects": [
        {"name": "Machine", "components": [{"type": "AudioSource"},
            {"type": "FrontArrow", "fields": {
                "arm": "Machine/Arm", "plate": "Machine/Arm/Plate", "Det": "Machine/Arm/Det",
                "Pis1T": "Machine/CylinderT", "Pis2T": "Machine/Arm/RodT",
                "KeyAB1": "LeftShift", "KeyFOR1": "Alpha1", "KeyBAK1": "Alpha2",
                "KeyAB2": "LeftControl", "KeyFOR2": "Alpha3", "KeyBAK2": "Alpha4",
                "armSpeed": 30, "plateSpeed": 20,
                "minArmAngle": -40, "maxArmAngle": 40, "minPlateAngle": -60,
                "maxPlateAngle": 60, "minDetAngle": -90, "maxDetAngle": 90)" +
           (fields.empty() ? "" : ", " + fields) + R"(}}],
         "children": [
            {"name": "CylinderT", "transform": {"position": [0, 1, 0]}},
            {"name": "Arm", "children": [
                {"name": "Plate", "transform": {"position": [0, 0, 3]}},
                {"name": "Det", "transform": {"position": [0, 0.5, 3], "rotation": [5, 0, 0]}},
                {"name": "RodT", "transform": {"position": [0, 0.3, 1.5]}}]}]},
        {"name": "Stick", "components": [{"type": "Joystick",
                                          "fields": {"joystickName": "dozer"}}]}]})";
}

class FrontArrowTest : public ::testing::Test {
  protected:
    void Open(const std::string& fields = "") {
        ASSERT_TRUE(world.Load(ArmScene(fields)));
        world.Step();  // creation, and the fields written to the parts
    }
    FrontArrow& arm() { return *world.Object("Machine").GetComponent<FrontArrow>(); }
    float pitch() { return world.Object("Machine").GetComponent<AudioSource>()->pitch; }
    void Stick(float h, float v) { world.Object("Stick").GetComponent<Joystick>()->Lean({h, v}); }
    void Key(KeyCode key, bool down) { world.engine.input().SetKeyState(key, down); }

    TestWorld world;
};

TEST_F(FrontArrowTest, TheStickAsksForOneStepPerAxisPastItsThreshold) {
    struct Case {
        float h, v;
        bool pressing, presiki, kova, kovaa;
        float arm, plate;  // the change of armRot.x and plateRot.x; Det turns with the plate
    };
    const Case cases[] = {
        {0.3f, -0.3f, false, false, false, false, 0, 0},  // the threshold itself is rest
        {0.31f, 0, true, false, false, false, 0, kPlateStep},
        {-0.5f, 0, false, true, false, false, 0, -kPlateStep},
        {0, -1, false, false, true, false, kArmStep, -kArmStep},
        {0, 1, false, false, false, true, -kArmStep, kArmStep},
        {1, -1, true, false, true, false, kArmStep, kPlateStep - kArmStep},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.h << ", " << c.v);
        Stick(c.h, c.v);
        // The rows run on in one world and the angles add up, so each row is judged by its change
        // and not by its absolute angles.
        const glm::vec3 arm0 = arm().armRot, plate0 = arm().plateRot, det0 = arm().DetRot;
        world.Step();
        EXPECT_EQ(arm().pressing, c.pressing);
        EXPECT_EQ(arm().presiki, c.presiki);
        EXPECT_EQ(arm().kova, c.kova);
        EXPECT_EQ(arm().kovaa, c.kovaa);
        EXPECT_NEAR(arm().armRot.x - arm0.x, c.arm, 1e-4);
        EXPECT_NEAR(arm().plateRot.x - plate0.x, c.plate, 1e-4);
        // Det follows the counter-turn of an arm step but not the plate's own step: in the last
        // row the plate changes by 0.4 - 0.6 = -0.2 and Det by -0.6.
        const float detTurn = c.arm == 0 ? 0 : -c.arm;
        EXPECT_NEAR(arm().DetRot.x - det0.x, detTurn, 1e-4);
        EXPECT_EQ(arm().armRot.y, 0);
    }
    // The fields are written to the parts every frame.
    EXPECT_NEAR(world.Object("Machine/Arm").transform().localEulerAngles().x,
                NormalizeAngle(arm().armRot.x), 1e-3);
    // Even when nothing moves: a part turned by something else is put back.
    Stick(0, 0);
    world.Object("Machine/Arm").transform().SetLocalEulerAngles({0, 45, 0});
    world.Step();
    EXPECT_NEAR(world.Object("Machine/Arm").transform().localEulerAngles().y, 0, 1e-3);
}

// A step is not cut down to reach the limit: 39.5 + 0.6 = 40.1 is over 40, so the arm stays at
// 39.5 for all three frames. The plate's counter-turn is dropped with it.
TEST_F(FrontArrowTest, AStepThatWouldLeaveItsRangeIsNotMadeAtAll) {
    Open(R"("armRot": [39.5, 0, 0])");
    Stick(0, -1);
    world.Step(3);
    EXPECT_FLOAT_EQ(arm().armRot.x, 39.5f);  // 0.5 below the top, and the step is 0.6
    EXPECT_FLOAT_EQ(arm().plateRot.x, 0);
    EXPECT_FLOAT_EQ(pitch(), 1);  // a refused step leaves the sound alone
    Stick(0, 1);
    world.Step();
    EXPECT_NEAR(arm().armRot.x, 38.9f, 1e-4);
    EXPECT_FLOAT_EQ(pitch(), 1.14f);
}

TEST_F(FrontArrowTest, SwappedLimitsAreOrderedAfterTheFirstFramesStickSteps) {
    ASSERT_TRUE(world.Load(ArmScene(R"("minPlateAngle": 10, "maxPlateAngle": -10)")));
    Stick(1, 0);
    world.Step();
    EXPECT_FLOAT_EQ(arm().plateRot.x, 0);  // no value lies in an inverted range
    EXPECT_FLOAT_EQ(arm().minPlateAngle, -10);
    EXPECT_FLOAT_EQ(arm().maxPlateAngle, 10);
    world.Step();
    EXPECT_NEAR(arm().plateRot.x, kPlateStep, 1e-5);
}

// With both move keys held, 39 + 0.6 = 39.6 fits and no backward step is made. From 39.6 forward
// would give 40.2, so the arm steps backward to 39.0.
TEST_F(FrontArrowTest, KeyGroupsPreferForwardAndFallBackWhenForwardIsOutOfRange) {
    Open(R"("armRot": [39, 0, 0])");
    Key(KeyCode::LeftShift, true);
    Key(KeyCode::Alpha1, true);
    Key(KeyCode::Alpha2, true);
    world.Step();
    EXPECT_NEAR(arm().armRot.x, 39.6f, 1e-4);  // forward fits: forward only
    world.Step();
    EXPECT_NEAR(arm().armRot.x, 39.0f, 1e-4);  // forward would pass 40: backward instead
    Key(KeyCode::Alpha1, false);
    Key(KeyCode::Alpha2, false);
    Key(KeyCode::LeftControl, true);
    Key(KeyCode::Alpha4, true);
    world.Step();
    EXPECT_NEAR(arm().plateRot.x, -kPlateStep, 1e-4);  // the arm's turns cancelled out
}

// A stick at rest leaves the raised pitch as it is. Releasing a move key sets it back to 1, even
// though that key, pressed without its LeftControl, made no step.
TEST_F(FrontArrowTest, PitchRisesWithEveryStepAndOnlyAKeyReleaseBringsItBack) {
    Open();
    Stick(0, 1);
    world.Step();
    EXPECT_FLOAT_EQ(pitch(), 1.14f);
    Stick(0, 0);
    world.Step(5);
    EXPECT_FLOAT_EQ(pitch(), 1.14f);
    Key(KeyCode::Alpha3, true);  // a move key alone moves nothing
    world.Step();
    Key(KeyCode::Alpha3, false);
    world.Step();
    EXPECT_FLOAT_EQ(pitch(), 1);
    // The slider turns the plate back by frame time x value, inside the plate range.
    const float before = arm().plateRot.x;
    arm().OnValueChanged(50);
    EXPECT_NEAR(arm().plateRot.x, before - 1, 1e-5);
    EXPECT_FLOAT_EQ(pitch(), 1.14f);
    // -1e9 and infinity would throw the plate far out of its range, and NaN compares false with
    // any limit. All three must leave the angle alone, as a NaN once stored would spoil every
    // later sum.
    for (float outside : {-1e9f, NAN, INFINITY}) {
        arm().OnValueChanged(outside);
        EXPECT_NEAR(arm().plateRot.x, before - 1, 1e-5);
    }
}

// The buttons only set flags. The next frame reads the resting stick and overwrites them before a
// step is made, so plate and arm stay at 0.
TEST_F(FrontArrowTest, ButtonFlagsLastOnlyUntilTheStickIsReadAgain) {
    Open();
    arm().indirbuton();
    arm().butononkovaindir();
    EXPECT_TRUE(arm().pressing);
    world.Step();
    EXPECT_FALSE(arm().pressing);
    EXPECT_FALSE(arm().kovaa);
    EXPECT_FLOAT_EQ(arm().plateRot.x, 0);
    EXPECT_FLOAT_EQ(arm().armRot.x, 0);
}

// The counter-turn is not checked against the plate's range, so 59.8 + 0.6 = 60.4 is kept. From
// there the stick's step to 60.8 is refused, but 60.4 - 0.4 = 60.0 is made because it lands on the
// limit.
TEST_F(FrontArrowTest, ArmMovesCarryThePlateOutOfRangeAndOnlyStepsBackInAreMade) {
    Open(R"("plateRot": [59.8, 0, 0])");
    Stick(0, 1);  // arm down: the plate turns up past its limit, unchecked
    world.Step();
    EXPECT_NEAR(arm().plateRot.x, 60.4f, 1e-4);
    Stick(1, 0);
    world.Step();
    EXPECT_NEAR(arm().plateRot.x, 60.4f, 1e-4);
    Stick(-1, 0);
    world.Step();
    EXPECT_NEAR(arm().plateRot.x, 60.0f, 1e-4);
}

TEST_F(FrontArrowTest, RamsAreAimedAtEachOtherAfterTheArmMoves) {
    Open(R"("Pis1J": "Machine/CylinderT")");  // a pair without its second half is skipped
    Stick(0, 1);
    // Twenty steps of 0.6 take the arm to -12 degrees and carry the rod along; aiming before the
    // move would leave both rams a frame behind.
    world.Step(20);
    Transform& cylinder = world.Object("Machine/CylinderT").transform();
    Transform& rod = world.Object("Machine/Arm/RodT").transform();
    const glm::vec3 along = glm::normalize(rod.position() - cylinder.position());
    EXPECT_NEAR(glm::dot(cylinder.forward(), along), 1, 1e-5);
    EXPECT_NEAR(glm::dot(rod.forward(), -along), 1, 1e-5);
}

TEST_F(FrontArrowTest, MissingPartsAndSoundAreSkippedAndTheStepsStillMade) {
    ASSERT_TRUE(world.Load(R"({"objects": [
        {"name": "Machine", "components": [{"type": "FrontArrow", "fields": {
            "armSpeed": 30, "minArmAngle": -40, "maxArmAngle": 40,
            "Pis1T": "Machine"}}]},
        {"name": "Stick", "components": [{"type": "Joystick",
                                          "fields": {"joystickName": "dozer"}}]}]})"));
    Stick(0, -1);
    // No frame was run after the load, so both count here: 2 x 0.6 = 1.2 degrees in armRot, though
    // there is no arm part to turn.
    world.Step(2);
    EXPECT_NEAR(arm().armRot.x, 2 * kArmStep, 1e-4);
}

}  // namespace
}  // namespace gw::test
