// The shipped backhoe's working parts on a bare yard: its buckets carry colliders that push
// loose loads, from the front by driving on with the bucket down, from the back by
// side-shifting the lowered digging arm. The machine's solid shape is its parts' own: the
// front bucket holds a load while the machine drives and brakes, nothing stands where no
// part is, and the lowered stabiliser legs carry the rear.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "machine/front_arrow.h"
#include "machine/rear_arron.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/slider.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// A flat yard, the machine at the origin facing +Z and one loose box; the box is low, so
// only a part brought down to the ground can reach it.
std::string Yard(glm::vec3 box, glm::vec3 size, float mass) {
    nlohmann::json boxJson = {
        {"name", "Box"},
        {"transform", {{"position", {box.x, box.y, box.z}}}},
        {"components",
         {{{"type", "Rigidbody"}, {"fields", {{"mass", mass}}}},
          {{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}}}};
    nlohmann::json yard = {
        {"objects",
         {{{"name", "Ground"},
           {"transform", {{"position", {0, -0.5, 0}}, {"scale", {200, 1, 200}}}},
           {"components", {{{"type", "BoxCollider"}}}}},
          {{"prefab", "vehicles/backhoe"}, {"transform", {{"position", {0, 0.05, 0}}}}},
          boxJson}}};
    return yard.dump();
}

class MachinePartsTest : public ::testing::Test {
  protected:
    void Open(glm::vec3 box, glm::vec3 size, float mass = 30) {
        ASSERT_TRUE(world.engine.scenes().LoadDocument(
            "yard", nlohmann::json::parse(Yard(box, size, mass))));
        world.StepSeconds(1);  // the machine settles on its wheels
        start = BoxAt();
    }
    void Hold(std::initializer_list<KeyCode> keys, double seconds) {
        for (KeyCode k : keys) world.Key(k, true);
        world.StepSeconds(seconds);
        for (KeyCode k : keys) world.Key(k, false);
        world.StepFrames(1);
    }
    glm::vec3 BoxAt() { return world.Object("Box").transform().position(); }
    VehicleController& driving() {
        return *world.Object("Backhoe").GetComponent<VehicleController>();
    }
    void Drive(float throttle, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            driving().Move(throttle, 0, false);
            world.StepFrames(1);
        }
    }
    void Brake(double seconds) {
        driving().Move(0, 0, true);
        world.StepSeconds(seconds);
    }
    // A point given in the frame of one of the machine's objects, in the world, and back.
    glm::vec3 WorldOf(const std::string& part, glm::vec3 local) {
        const Transform& frame = world.Object("Backhoe" + part).transform();
        return frame.position() + frame.rotation() * local;
    }
    glm::vec3 LocalOf(const std::string& part, glm::vec3 point) {
        const Transform& frame = world.Object("Backhoe" + part).transform();
        return glm::inverse(frame.rotation()) * (point - frame.position());
    }
    bool Grounded(const std::string& wheel) {
        WheelHitInfo hit;
        return world.Object("Backhoe/Wheels/" + wheel)
            .GetComponent<WheelCollider>()
            ->GetGroundHit(hit);
    }

    ShippedWorld world;
    glm::vec3 start{0.0f};
};

TEST_F(MachinePartsTest, TheLoweredFrontBucketPushesALooseBoxAlongTheGround) {
    Open({0, 0.1f, 4.3f}, {0.9f, 0.2f, 0.6f});
    Hold({KeyCode::Alpha1, KeyCode::E}, 1.0);  // the loader arm all the way down
    for (int frame = 0; frame < 250; ++frame) {
        driving().Move(1, 0, false);
        world.StepFrames(1);
    }
    driving().Move(0, 0, true);
    world.StepSeconds(1);
    EXPECT_GT(BoxAt().z - start.z, 2.0f);
    EXPECT_LT(BoxAt().y, 0.5f);  // pushed along, not lifted over the machine
}

TEST_F(MachinePartsTest, TheStowedFrontBucketPassesOverTheSameBox) {
    Open({0, 0.1f, 4.3f}, {0.9f, 0.2f, 0.6f});
    for (int frame = 0; frame < 150; ++frame) {
        driving().Move(1, 0, false);
        world.StepFrames(1);
    }
    EXPECT_LT(std::abs(BoxAt().z - start.z), 0.3f);
}

TEST_F(MachinePartsTest, TheLoweredRearBucketShiftedSidewaysMovesALooseBoxSideways) {
    Open({-0.68f, 0.2f, -3.95f}, {0.5f, 0.4f, 0.5f});  // beside where the bucket comes down
    Hold({KeyCode::Alpha7, KeyCode::E}, 3.0);          // the boom down
    Hold({KeyCode::Alpha8, KeyCode::E}, 2.0);          // the dipper out
    Hold({KeyCode::Alpha6, KeyCode::Q}, 3.0);          // side-shift to the left
    EXPECT_LT(BoxAt().x - start.x, -0.3f);
    EXPECT_LT(std::abs(BoxAt().z - start.z), 0.3f);
}

constexpr const char* kFrontFloor = "/Model/Loader/Plate/Bucket/HitFloor";

// A 200 kg crate of 1 x 0.8 x 0.8 m, put on the floor of the raised front bucket: it rides
// there at top speed. Through a hard stop it stays only with the bucket curled back far
// enough that its floor holds the crate against the plate (the crate slides on steel at a
// friction of 0.25); tipped forward, the bucket drops it in front of the machine.
TEST_F(MachinePartsTest, TheRaisedFrontBucketCarriesACrateThroughAHardStopAndTipsItOut) {
    struct Case {
        double curlSeconds;  // at 35° a second
        bool keptThroughTheStop;
    };
    for (const Case& c : {Case{1.0, true}, Case{0.75, true}, Case{0.5, false}}) {
        SCOPED_TRACE("curled back for " + std::to_string(c.curlSeconds) + " s");
        Open({20, 0.4f, 0}, {1, 0.8f, 0.8f}, 200);
        Hold({KeyCode::Alpha1, KeyCode::Q}, 1.0);  // the loader arm up
        Hold({KeyCode::Alpha3, KeyCode::Q}, c.curlSeconds);
        const Transform& floor = world.Object(std::string("Backhoe") + kFrontFloor).transform();
        world.Teleport(world.Object("Box"), WorldOf(kFrontFloor, {0, 0.47f, 0}), floor.rotation());
        world.StepSeconds(1);
        auto inBucket = [this] {
            const glm::vec3 crate = LocalOf(kFrontFloor, BoxAt());
            return std::abs(crate.x) < 0.8f && crate.y > 0.3f && crate.y < 0.6f &&
                   std::abs(crate.z) < 0.4f;
        };
        ASSERT_TRUE(inBucket()) << "the floor holds it up";
        const float lifted = BoxAt().y;
        EXPECT_GT(lifted, 1.0f);

        Drive(1, 6);
        EXPECT_GT(driving().speed(), 6.5f);
        EXPECT_TRUE(inBucket()) << "at top speed";
        Brake(2);
        EXPECT_LT(std::abs(driving().speed()), 0.1f);
        EXPECT_EQ(inBucket(), c.keptThroughTheStop) << "after the stop";
        if (!c.keptThroughTheStop) continue;
        EXPECT_NEAR(BoxAt().y, lifted, 0.15f);

        Hold({KeyCode::Alpha3, KeyCode::E}, 3.0);  // tipped forward
        world.StepSeconds(2);
        EXPECT_LT(BoxAt().y, 0.45f) << "on the ground";
        EXPECT_GT(LocalOf("", BoxAt()).z, 3.0f) << "in front of the machine";
    }
}

// A player tips the bucket out bit by bit after a drive and a stop: the crate slides off as
// the floor tilts away, however long the machine has stood still meanwhile, and is not held
// up where the floor was.
TEST_F(MachinePartsTest, ACrateTippedOutBitByBitFromAStandingMachineFallsOut) {
    Open({20, 0.25f, 0}, {0.9f, 0.5f, 0.5f}, 120);
    Hold({KeyCode::Alpha1, KeyCode::Q}, 2.0);  // the loader arm up
    Hold({KeyCode::Alpha3, KeyCode::Q}, 1.0);  // curled back
    const Transform& floor = world.Object(std::string("Backhoe") + kFrontFloor).transform();
    world.Teleport(world.Object("Box"), WorldOf(kFrontFloor, {0, 0.3f, 0}), floor.rotation());
    world.StepSeconds(1);
    Drive(1, 2);
    Brake(2);
    ASSERT_GT(BoxAt().y, 2.5f) << "carried high";
    for (int burst = 0; burst < 8; ++burst) {
        Hold({KeyCode::Alpha3, KeyCode::E}, 0.25);
        world.StepSeconds(0.5);
    }
    world.StepSeconds(2);
    EXPECT_LT(BoxAt().y, 0.45f) << "on the ground";
    EXPECT_GT(LocalOf("", BoxAt()).z, 3.0f) << "in front of the machine";
}

// Driven into a low crate at full throttle with the bucket down and its edge tipped onto
// the ground, the edge gets under the crate; curled back and raised, the bucket lifts it off
// the ground and keeps it through a drive and a hard stop.
TEST_F(MachinePartsTest, TheLoweredFrontBucketScoopsACrateDrivenIntoAtSpeed) {
    Open({0, 0.25f, 5.0f}, {1, 0.5f, 0.5f}, 100);
    Hold({KeyCode::Alpha1, KeyCode::E}, 1.0);  // the loader arm all the way down
    Hold({KeyCode::Alpha3, KeyCode::E}, 0.2);  // the edge tipped down a little
    Drive(1, 3);
    driving().Move(0, 0, false);
    Hold({KeyCode::Alpha3, KeyCode::Q}, 2.0);  // curled back while rolling out
    Brake(0.5);
    Hold({KeyCode::Alpha1, KeyCode::Q}, 1.0);  // raised
    world.StepSeconds(1);
    EXPECT_GT(BoxAt().y, 1.0f);
    Drive(1, 4);
    Brake(2);
    EXPECT_GT(BoxAt().y, 1.0f);
    const glm::vec3 crate = LocalOf(kFrontFloor, BoxAt());
    EXPECT_LT(std::abs(crate.z), 0.4f) << "on the bucket's floor";
}

// Where fixed boxes once stood for the folded arms, a load falls to the ground once the
// arms have moved away: under the raised loader, and behind the machine with the digging
// arm shifted aside.
TEST_F(MachinePartsTest, NothingHoldsALoadUpWhereNoPartIs) {
    struct Case {
        const char* name;
        std::initializer_list<KeyCode> keys;
        glm::vec3 dropAt;  // in the machine's frame
    };
    const Case cases[] = {
        {"under the raised loader", {KeyCode::Alpha1, KeyCode::Q}, {0, 1.4f, 2.7f}},
        {"behind, beside the shifted arm", {KeyCode::Alpha6, KeyCode::Q}, {0.3f, 3.0f, -2.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({20, 0.2f, 0}, {0.3f, 0.4f, 0.3f});
        Hold(c.keys, 3.0);
        world.Teleport(world.Object("Box"), WorldOf("", c.dropAt), glm::quat(1, 0, 0, 0));
        world.StepSeconds(3);
        EXPECT_LT(BoxAt().y, 0.3f);
    }
}

// Lowered, the legs stand on the ground and lift the rear until its wheels hang free, as on
// a real backhoe loader; raised again, the machine is back on its four wheels.
TEST_F(MachinePartsTest, TheLoweredLegsLiftTheRearOffItsWheels) {
    Open({20, 0.2f, 0}, {0.3f, 0.4f, 0.3f});
    const float rest = WorldOf("", {0, 0, -2.5f}).y;
    ASSERT_TRUE(Grounded("RL") && Grounded("RR"));
    Hold({KeyCode::Alpha5, KeyCode::E}, 1.5);  // the legs down
    world.StepSeconds(1);
    EXPECT_GT(WorldOf("", {0, 0, -2.5f}).y - rest, 0.2f);
    EXPECT_FALSE(Grounded("RL"));
    EXPECT_FALSE(Grounded("RR"));
    EXPECT_TRUE(Grounded("FL") && Grounded("FR"));

    Hold({KeyCode::Alpha5, KeyCode::Q}, 1.5);  // and up
    world.StepSeconds(1);
    EXPECT_NEAR(WorldOf("", {0, 0, -2.5f}).y, rest, 0.02f);
    EXPECT_TRUE(Grounded("RL") && Grounded("RR"));
}

// The digging arm reaches out over a load behind the machine, comes down behind it and
// draws it in.
TEST_F(MachinePartsTest, TheRearBucketDragsALoadTowardsTheMachine) {
    Open({0, 0.25f, -4.3f}, {0.8f, 0.5f, 0.5f}, 100);
    Hold({KeyCode::Alpha8, KeyCode::E}, 4.0);  // the dipper out, high over the load
    Hold({KeyCode::Alpha7, KeyCode::E}, 4.0);  // the boom down behind it
    Hold({KeyCode::Alpha8, KeyCode::Q}, 5.0);  // the dipper in
    EXPECT_GT(BoxAt().z - start.z, 2.0f);
    EXPECT_LT(BoxAt().y, 0.5f) << "dragged along the ground";
}

// The shipped level's arm panel: Tab swaps it in for the pedals, and its controls reach the
// machine's parts.
TEST(MachinePanelLevelTest, TabSwapsThePedalsForTheArmPanelWhoseButtonsWorkTheMachine) {
    ShippedWorld world;
    world.LoadLevel(0);
    world.StepSeconds(2);
    const std::string panel = "Canvas/Controls/Machine/ArmPanel";
    EXPECT_FALSE(world.Active(panel));
    EXPECT_TRUE(world.Active("Canvas/Controls/Throttle"));
    world.Key(KeyCode::Tab, true);
    world.StepFrames(1);
    world.Key(KeyCode::Tab, false);
    world.StepFrames(1);
    ASSERT_TRUE(world.Active(panel));
    for (const char* pedal : {"Throttle", "Brake", "Reverse", "Horn"})
        EXPECT_FALSE(world.Active(std::string("Canvas/Controls/") + pedal)) << pedal;
    for (const char* group : {"Front", "FrontBucket", "Rear", "Cabin"})
        EXPECT_TRUE(world.Active(panel + "/" + group)) << group;

    auto& rear = *world.Object("Backhoe/Hydraulics").GetComponent<RearArron>();
    HoldButton& boomDown = *world.Object(panel + "/Rear/BoomB").GetComponent<HoldButton>();
    boomDown.Press();
    world.StepSeconds(0.5);
    EXPECT_TRUE(rear.bombirgeri);
    EXPECT_LT(rear.myRotation_Arrow2.x, -5);
    boomDown.Release();
    world.StepFrames(1);
    EXPECT_FALSE(rear.bombirgeri);

    // The pad's right stick leans the panel's stick, and the loader arm follows it.
    auto& front = *world.Object("Backhoe/FrontHydraulics").GetComponent<FrontArrow>();
    world.engine.input().SetAnalogAxis("Right Vertical", -1);
    world.StepSeconds(0.5);
    world.engine.input().SetAnalogAxis("Right Vertical", 0);
    EXPECT_GT(front.armRot.x, 5);
}

// The panel names its two buckets apart, works the dipper's extension from the screen, and
// its TILT lever moves the tool plate as far in one drag as the stick does in a second.
TEST(MachinePanelLevelTest, ThePanelNamesBothBucketsExtendsTheDipperAndTiltsThePlate) {
    ShippedWorld world;
    world.prefs.SetInt("HelpSeen", 3);  // no help over the panel
    world.LoadLevel(0);
    world.StepSeconds(2);
    world.Key(KeyCode::Tab, true);
    world.StepFrames(1);
    world.Key(KeyCode::Tab, false);
    world.StepFrames(1);
    const std::string panel = "Canvas/Controls/Machine/ArmPanel";
    EXPECT_EQ(world.TextOf(panel + "/FrontBucket/BucketCaption"), "FRONT BUCKET");
    EXPECT_EQ(world.TextOf(panel + "/Rear/BucketCaption"), "REAR BUCKET");
    EXPECT_EQ(world.TextOf(panel + "/Rear/ExtendCaption"), "EXTEND");

    const Transform& extension =
        world.Object("Backhoe/Model/RearArm/Carriage/Boom/Dipper/Extension").transform();
    const glm::vec3 home = extension.localPosition();
    for (const auto& [button, out] : {std::pair{"ExtendB", true}, std::pair{"ExtendA", false}}) {
        SCOPED_TRACE(button);
        HoldButton& hold = *world.Object(panel + "/Rear/" + button).GetComponent<HoldButton>();
        hold.Press();
        world.StepSeconds(1.5);
        hold.Release();
        world.StepFrames(1);
        EXPECT_NEAR(glm::distance(extension.localPosition(), home), out ? 0.6f : 0.0f, 1e-3);
    }

    // A quick drag of the lever from its middle to its top, a finger's way.
    auto& front = *world.Object("Backhoe/FrontHydraulics").GetComponent<FrontArrow>();
    const float before = front.plateRot.x;
    const glm::vec2 middle = world.ScreenCentreOf(panel + "/Front/Plate");
    Input& input = world.engine.input();
    input.TouchDown(7, middle);
    world.StepFrames(1);
    for (int step = 1; step <= 10; ++step) {
        input.TouchMove(7, middle + glm::vec2(0, 8.0f * step));
        world.StepFrames(1);
    }
    input.TouchUp(7, middle + glm::vec2(0, 80));
    world.StepFrames(1);
    EXPECT_LT(front.plateRot.x, before - 15) << "one drag tilts the plate well over";
    auto& lever = *world.Object(panel + "/Front/Plate").GetComponent<Slider>();
    EXPECT_EQ(lever.value, 0) << "the lever is back in the middle";
}

}  // namespace
}  // namespace gw::test
