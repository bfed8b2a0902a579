// The shipped backhoe's working parts on a bare yard: its buckets carry colliders that push
// loose loads, from the front by driving on with the bucket down, from the back by
// side-shifting the lowered digging arm.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "machine/front_arrow.h"
#include "machine/rear_arron.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/hold_button.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// A flat yard, the machine at the origin facing +Z and one loose box; the box is low, so
// only a part brought down to the ground can reach it.
std::string Yard(glm::vec3 box, glm::vec3 size) {
    nlohmann::json boxJson = {
        {"name", "Box"},
        {"transform", {{"position", {box.x, box.y, box.z}}}},
        {"components",
         {{{"type", "Rigidbody"}, {"fields", {{"mass", 30}}}},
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
    void Open(glm::vec3 box, glm::vec3 size) {
        ASSERT_TRUE(
            world.engine.scenes().LoadDocument("yard", nlohmann::json::parse(Yard(box, size))));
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

}  // namespace
}  // namespace gw::test
