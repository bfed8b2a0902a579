/*
 * Loads a scene with a RearArron component, asks it to move through button operations and held
 * keys, then steps frames and compares joint angles and positions with the expected distance per
 * frame. Button operations are called by name and stay in force until their release operation is
 * called, while keys stay down until a test lets them go. Turning joints are read from the
 * component's own rotation fields, and slides and legs from the local positions of their objects.
 * The fixture runs one frame after loading, so the fixture's tests measure from a scene that is
 * already running.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/rear_arron.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

// Speeds give round steps at 0.02 s: legs and slides 0.1 a frame, every turning joint 1
// degree a frame; ranges -30..30 from a rest pose of 0.
constexpr const char* kRearScene = R"({"objects": [
    {"name": "Rear", "components": [{"type": "AudioSource", "fields": {"clip": "clip:hydraulic"}},
        {"type": "RearArron", "fields": {
        "targetA_L": "Rear/LegL", "targetB_R": "Rear/LegR", "speed": 5,
        "forwardPos_L": [0, 1, 0], "rearPos_L": [0, -1, 0],
        "forwardPos_R": [0, 1, 0], "rearPos_R": [0, -1, 0],
        "KeyAB_L": "L", "KeyFOR_L": "Alpha1", "KeyBAK_L": "Alpha2",
        "KeyAB_R": "R", "KeyFOR_R": "Alpha1", "KeyBAK_R": "Alpha2",
        "arrow0": "Rear/Carriage", "speedRear_Arron": 5,
        "forwardPos_Arrow": [-1, 0, 0], "rearPos_Arrow": [1, 0, 0],
        "KeyAB_Arrow": "S", "KeyFOR_Arrow": "Alpha1", "KeyBAK_Arrow": "Alpha2",
        "Arrow1": "Rear/Carriage/Boom/Dipper/Link", "speedRear_Arrow1": 50,
        "minValue_Arrow1": -30, "maxValue_Arrow1": 30, "myRotAxis_Arrow1": "XAxis",
        "Arrow2": "Rear/Carriage/Boom", "speedRear_Arrow2": 50,
        "minValue_Arrow2": -30, "maxValue_Arrow2": 30, "myRotAxis_Arrow2": "XAxis",
        "KeyAB_Arrow2": "B", "KeyFOR_Arrow2": "Alpha1", "KeyBAK_Arrow2": "Alpha2",
        "Arrow3": "Rear/Carriage/Boom/Dipper", "speedRear_Arrow3": 50,
        "minValue_Arrow3": -30, "maxValue_Arrow3": 30, "myRotAxis_Arrow3": "XAxis",
        "Arrow4": "Rear/Carriage/Boom/Dipper/Bucket", "speedRear_Arrow4": 50,
        "minValue_Arrow4": -30, "maxValue_Arrow4": 30, "myRotAxis_Arrow4": "YAxis",
        "arrow5": "Rear/Carriage/Boom/Dipper/Extension", "speedRear_Arron5": 5,
        "forwardPos_Arrow5": [0, 0, 1], "rearPos_Arrow5": [0, 0, 0],
        "KeyAB_Arrow5": "E", "KeyFOR_Arrow5": "Alpha1", "KeyBAK_Arrow5": "Alpha2",
        "Piston1F": "Rear/Cylinder", "Piston2F": "Rear/Carriage/Boom/Rod",
        "Piston1G": "Rear/Cylinder"}}],
     "children": [
        {"name": "LegL"}, {"name": "LegR"}, {"name": "Cylinder", "transform": {"position": [0, 1, 1]}},
        {"name": "Carriage", "children": [
            {"name": "Boom", "children": [
                {"name": "Rod", "transform": {"position": [0, 1, -1]}},
                {"name": "Dipper", "transform": {"position": [0, 2, -2]}, "children": [
                    {"name": "Link"}, {"name": "Bucket"}, {"name": "Extension"}]}]}]}]}]})";

// Fixture whose helpers look objects up by path on each call, so no test keeps a stale reference.
// The base pitch at rest is 1.
class RearArronTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load(kRearScene));
        world.Step();
    }
    RearArron& rear() { return *world.Object("Rear").GetComponent<RearArron>(); }
    float pitch() { return world.Object("Rear").GetComponent<AudioSource>()->pitch; }
    float boom() { return rear().myRotation_Arrow2.x; }
    glm::vec3 at(const std::string& path) {
        return world.Object("Rear/" + path).transform().localPosition();
    }
    // Runs an operation through the type registry rather than as a direct C++ call, which also
    // proves that the name is registered. The name must exist, because the result of the lookup is
    // used at once.
    void Call(const char* op) {
        Component& c = *world.Object("Rear").GetComponent<RearArron>();
        c.type()->FindOp(op)->call(c, {});
    }
    // Sets key states without stepping. A key set down stays down over later frames until a second
    // call with false.
    void Keys(std::initializer_list<KeyCode> keys, bool down) {
        for (KeyCode k : keys) world.engine.input().SetKeyState(k, down);
    }
    // Declared before the world, which takes its address: members are destroyed in reverse order,
    // so the store outlives its user.
    MemoryPrefs prefs;
    TestWorld world{&prefs, true};  // with the synthesised sounds
};

TEST_F(RearArronTest, EachHoldButtonMovesItsJointEveryFrameUntilReleased) {
    struct Case {
        const char *press, *release;
        std::string joint;  // a turning joint's angle or a slide joint's position
        float perFrame;
    };
    // The cases share one world, so each starts where the one before it stopped. The opposed pairs
    // undo each other, for example Arrow1 goes to 3 and back to 0, which keeps every joint away
    // from its limits.
    const Case cases[] = {
        {"arkakaldirbuton", "arkakaldirbutondur", "LegL.y", 0.1f},
        {"arkaindirbuton", "arkaindirdurbuton", "LegR.y", -0.1f},
        {"kepcebirac", "kepcebiracdur", "Arrow1", 1},
        {"kepcekapats", "kepcekapatdur", "Arrow1", -1},
        {"arkakepcesabirsol", "arkakepcesabirsoldur", "Carriage.x", -0.1f},
        {"arkakepcesabitsag", "arkakepcesabitsagdur", "Carriage.x", 0.1f},
        {"bombirileriac", "bombirileriacdur", "Arrow2", 1},
        {"bombirgeriac", "bombirgeriacdur", "Arrow2", -1},
        {"bomikiileriac", "bomikiileriacdur", "Arrow3", 1},
        {"bomikigeriac", "bomikigeriacdur", "Arrow3", -1},
        {"bomkokac", "bombacdur", "Arrow2", 1},
        {"bomkokkapat", "bombkokkapatdur", "Arrow2", -1},
        {"arkabomacs", "arkabomacdur", "Arrow4", 1},
        {"arkabomkapat", "arkabomkapatdur", "Arrow4", -1},
    };
    // Arrow4 is the fall-through case and is read on y, because the scene gives it YAxis while the
    // other turning joints use XAxis.
    auto read = [&](const std::string& joint) {
        if (joint == "LegL.y") return at("LegL").y;
        if (joint == "LegR.y") return at("LegR").y;
        if (joint == "Carriage.x") return at("Carriage").x;
        if (joint == "Arrow1") return rear().myRotation_Arrow1.x;
        if (joint == "Arrow2") return rear().myRotation_Arrow2.x;
        if (joint == "Arrow3") return rear().myRotation_Arrow3.x;
        return rear().myRotation_Arrow4.y;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        const float before = read(c.joint);
        Call(c.press);
        world.Step(3);
        Call(c.release);
        // Two more frames after the release show that motion has stopped: a joint that went on
        // turning would show 5 steps instead of 3.
        world.Step(2);
        EXPECT_NEAR(read(c.joint) - before, 3 * c.perFrame, 1e-4);
        EXPECT_FLOAT_EQ(pitch(), 1);  // buttons never touch the sound
    }
    // Each stabiliser button moves both legs, so they end up together.
    EXPECT_EQ(at("LegL"), at("LegR"));
}

TEST_F(RearArronTest, TwoButtonPairsOnTheBoomAndAKeyGroupAddUp) {
    Call("bombirileriac");
    Call("bomkokac");
    world.Step();
    // Both button pairs drive Arrow2, and each adds its own degree in the same frame: 1 + 1 = 2.
    EXPECT_NEAR(boom(), 2, 1e-4);
    Keys({KeyCode::B, KeyCode::Alpha1}, true);
    world.Step();
    // The buttons are still held, so this frame adds two degrees from them and one from the keys:
    // 2 + 3 = 5.
    EXPECT_NEAR(boom(), 5, 1e-4);
    // The raised pitch comes from the key group alone, as buttons leave the pitch as it is.
    EXPECT_FLOAT_EQ(pitch(), 1.14f);
}

TEST_F(RearArronTest, OpposedRequestsCancelExceptAtAClamp) {
    Call("bombirileriac");
    Call("bombirgeriac");
    world.Step(5);
    // Away from the limits the two requests give +1 and -1 in each frame, so five frames end at 0.
    EXPECT_NEAR(boom(), 0, 1e-4);
    // At the top, up is clamped and then down runs: the joint creeps down a step a frame.
    rear().myRotation_Arrow2.x = 30;
    world.Step();
    // Traced: 30 + 1 is clamped to 30, then 30 - 1 gives 29. If down ran first, the result would
    // be 29 and then 30 again.
    EXPECT_NEAR(boom(), 29, 1e-4);
    // Stabilisers go down first: a leg on its up stop goes down and comes back up.
    world.Object("Rear/LegL").transform().SetLocalPosition({0, 1, 0});
    Call("arkakaldirbuton");
    Call("arkaindirbuton");
    world.Step();
    // Traced: 1 - 0.1 = 0.9, then 0.9 + 0.1 = 1. With up first, the leg would be held at 1 and
    // then drop to 0.9, so this pins the order.
    EXPECT_NEAR(at("LegL").y, 1, 1e-5);
}

TEST_F(RearArronTest, AJointOnItsLimitIsWrittenAgainWithTheClampedValue) {
    Call("arkabomacs");
    // At one degree a frame the limit of 30 is reached after 30 frames, and the other ten run
    // against the clamp.
    world.Step(40);
    EXPECT_FLOAT_EQ(rear().myRotation_Arrow4.y, 30);
    // Turns back only the object, while the component's stored angle stays at 30 and the button
    // stays held. The next frame must write the angle although it has not changed.
    world.Object("Rear/Carriage/Boom/Dipper/Bucket").transform().SetLocalEulerAngles({0, 0, 0});
    world.Step();
    EXPECT_NEAR(world.Object("Rear/Carriage/Boom/Dipper/Bucket").transform().localEulerAngles().y,
                30, 1e-3);
}

TEST_F(RearArronTest, KeyGroupsMoveTheirJointAndSetThePitchLineByLine) {
    AudioSource& sound = *world.Object("Rear").GetComponent<AudioSource>();
    // The key groups share Alpha1 and Alpha2, so the letter held with them picks the joint that
    // moves.
    Keys({KeyCode::E, KeyCode::Alpha1}, true);
    world.Step(3);
    // Three frames of 0.1 from the rear position at z = 0 towards the forward one at z = 1.
    EXPECT_NEAR(at("Carriage/Boom/Dipper/Extension").z, 0.3f, 1e-5);
    EXPECT_FALSE(sound.isPlaying());  // only the left leg's keys start the sound
    Keys({KeyCode::E}, false);
    // Alpha1 is still down from before, so swapping E for L is enough to move the left leg.
    Keys({KeyCode::L}, true);
    world.Step();
    EXPECT_NEAR(at("LegL").y, 0.1f, 1e-5);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_FLOAT_EQ(pitch(), 1.14f);
    Keys({KeyCode::Alpha1}, false);  // released: rest pitch, the sound plays on
    world.Step();
    EXPECT_FLOAT_EQ(pitch(), 1);
    EXPECT_TRUE(sound.isPlaying());
    // Keys pressed after button use: the buttons left the pitch where the keys put it.
    Call("kepcebirac");
    world.Step();
    EXPECT_FLOAT_EQ(pitch(), 1);
}

// The scene sets Piston1G with no partner, on the same cylinder that Piston1F uses. If that half
// pair were not skipped, the cylinder could be turned away from the rod.
TEST_F(RearArronTest, RamsFollowTheBoomAndAPairMissingAHalfIsSkipped) {
    Call("bombirileriac");
    world.Step(10);
    Transform& cylinder = world.Object("Rear/Cylinder").transform();
    Transform& rod = world.Object("Rear/Carriage/Boom/Rod").transform();
    // Unit vector from cylinder to rod. A dot product of 1 with a unit forward vector means the
    // same direction, and the rod must point the opposite way, back at the cylinder.
    const glm::vec3 along = glm::normalize(rod.position() - cylinder.position());
    EXPECT_NEAR(glm::dot(cylinder.forward(), along), 1, 1e-5);
    EXPECT_NEAR(glm::dot(rod.forward(), -along), 1, 1e-5);
}

// The component has no joint objects, no rams and no AudioSource here, so each request below meets
// something that is not there.
TEST(RearArronAloneTest, MissingJointsAndSoundAreSkipped) {
    TestWorld world;
    ASSERT_TRUE(world.Load(R"({"objects": [{"name": "Rear", "components": [
        {"type": "RearArron", "fields": {"speedRear_Arrow2": 50, "minValue_Arrow2": -30,
         "maxValue_Arrow2": 30, "KeyAB_L": "L", "KeyFOR_L": "Alpha1"}}]}]})"));
    RearArron& rear = *world.Object("Rear").GetComponent<RearArron>();
    rear.bombirileriac();
    rear.arkakaldirbuton();
    world.engine.input().SetKeyState(KeyCode::L, true);
    // L with Alpha1 is the key pair that would move the left leg and start the sound.
    world.engine.input().SetKeyState(KeyCode::Alpha1, true);
    world.Step(2);
    // The angle is kept in the component and advances without an object to turn: 50 * 0.02 s = 1
    // degree a frame, for two frames.
    EXPECT_NEAR(rear.myRotation_Arrow2.x, 2, 1e-4);
}

}  // namespace
}  // namespace gw::test
