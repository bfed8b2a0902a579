// The shipped backhoe's lamps and dust follow what it does: the tail lamps brighten while it
// brakes and the reversing lamps light while it backs up; its wheels throw dust behind it on
// dirt and none on a bare floor, and the dust has settled a while after it stops; a bucket
// dragged along the ground raises dust where one held above it or put elsewhere does not.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "shipped_world.h"

namespace gw::test {
namespace {

// Each test builds a bare yard with the shipped backhoe on it, works the machine frame by frame,
// then reads the lamps' materials or the live dust particles. The floor's material is the one
// thing that differs between a dirt yard and a plain one.
class MachineLifeTest : public ::testing::Test {
  protected:
    void LoadYard(bool dirt) {
        // A slab one metre thick centred at -0.5, so its top lies at height 0 and heights in the
        // tests are heights above the ground.
        nlohmann::json ground = {
            {"name", "Ground"},
            {"transform", {{"position", {0, -0.5, 0}}, {"scale", {400, 1, 400}}}},
            {"components", {{{"type", "BoxCollider"}}}}};
        // Only the renderer's material makes the floor dirt. Without it the ground is a bare
        // collider that carries the machine just the same.
        if (dirt) {
            ground["components"].push_back(
                {{"type", "MeshRenderer"}, {"fields", {{"material", "material:dirt"}}}});
        }
        const nlohmann::json yard = {
            {"objects",
             {ground,
              {{"prefab", "vehicles/backhoe"}, {"transform", {{"position", {0, 0.05, 0}}}}}}}};
        ASSERT_TRUE(world.engine.scenes().LoadDocument("yard", yard));
        world.StepFrames(1);
    }
    // Gives the controls anew before every frame, with the steering straight. The frame count is
    // rounded down, so a part of a frame left over in `seconds` is not driven.
    void Drive(float throttle, bool handBrake, double seconds) {
        auto& driving = *world.Object("Backhoe").GetComponent<VehicleController>();
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            driving.Move(throttle, 0, handBrake);
            world.StepFrames(1);
        }
    }
    // A lamp's state is read from the name of the material it is drawn with; a renderer without
    // one gives an empty name, which matches no expected lamp.
    std::string Lamp(const char* path) {
        const Material* shown = world.Object(std::string("Backhoe/") + path)
                                    .GetComponent<MeshRenderer>()
                                    ->sharedMaterial();
        return shown ? shown->name : "";
    }
    const ParticlePool& Dust() {
        return world.Object("Backhoe/Dust").GetComponent<ParticleSystem>()->pool();
    }

    ShippedWorld world;
};

TEST_F(MachineLifeTest, TailLampsBrightenWhileBrakingAndReversingLampsLightBackingUp) {
    LoadYard(true);
    struct Phase {
        const char* what;
        float throttle;
        bool handBrake;
        double seconds;
        const char* tail;
        const char* reverse;
    };
    // The phases run on one machine without a reset, so their order matters. Three seconds
    // forwards give the roll that the reversed pedal then brakes against; the hand brake stops the
    // machine, so the same throttle of -1 now backs it up; and the last phase is short enough that
    // it is still rolling back with no pedal pressed.
    for (const Phase& phase : {
             Phase{"standing", 0, false, 1, "taillight", "reverse_light_off"},
             Phase{"forwards", 1, false, 3, "taillight", "reverse_light_off"},
             Phase{"pedal against the roll", -1, false, 0.2, "brake_light", "reverse_light_off"},
             Phase{"hand brake", 0, true, 3, "brake_light", "reverse_light_off"},
             Phase{"backwards", -1, false, 3, "taillight", "reverse_light"},
             Phase{"coasting back", 0, false, 0.1, "taillight", "reverse_light"},
         }) {
        SCOPED_TRACE(phase.what);
        Drive(phase.throttle, phase.handBrake, phase.seconds);
        EXPECT_EQ(Lamp("Model/RearArm/TailL"), phase.tail);
        EXPECT_EQ(Lamp("Model/RearArm/TailR"), phase.tail);
        EXPECT_EQ(Lamp("Lamps/ReverseL"), phase.reverse);
        EXPECT_EQ(Lamp("Lamps/ReverseR"), phase.reverse);
    }
}

TEST_F(MachineLifeTest, WheelsThrowDustBehindOnDirtThatSettlesOnceTheMachineStops) {
    LoadYard(true);
    // Held still on dirt first, to show that the dirt alone raises nothing.
    Drive(0, true, 1);
    EXPECT_TRUE(Dust().alive().empty()) << "no dust standing";
    Drive(1, false, 3);
    ASSERT_FALSE(Dust().alive().empty());
    EXPECT_LE(Dust().alive().size(), Dust().capacity());
    // Particles are compared in the machine's own frame, where +Z is forwards, so a smaller z
    // means further back wherever the machine has driven to.
    const Transform& machine = world.Object("Backhoe").transform();
    const float frontAxle = world.Object("Backhoe/Wheels/FL").transform().localPosition().z;
    int behindTheRearAxle = 0;
    for (const Particle& p : Dust().alive()) {
        const float along = machine.InverseTransformPoint(p.position).z;
        EXPECT_LT(along, frontAxle) << "thrown back from the wheels";
        if (along < world.Object("Backhoe/Wheels/RL").transform().localPosition().z) {
            ++behindTheRearAxle;
        }
    }
    EXPECT_GT(behindTheRearAxle, 0);
    // The four seconds cover both the braking and the time the last dust needs to fade.
    Drive(0, true, 4);
    EXPECT_TRUE(Dust().alive().empty()) << "settled after the stop";
}

TEST_F(MachineLifeTest, NoDustOnAFloorThatIsNotDirt) {
    LoadYard(false);
    // The same drive that raises dust in the dirt yard, so the floor alone accounts for the
    // difference.
    Drive(1, false, 3);
    EXPECT_TRUE(Dust().alive().empty());
}

TEST_F(MachineLifeTest, ABucketDraggedAlongTheGroundRaisesDust) {
    LoadYard(false);  // no dirt: the wheels raise none
    Drive(0, true, 1);
    Transform& lip = world.Object("Backhoe/Model/Loader/Plate/Bucket/Lip").transform();
    const glm::vec3 start = lip.position();
    // Moves the lip by hand, without the hydraulics, 2 cm forwards a frame: 50 frames make one
    // metre. The lip's origin is set 0.025 above the wanted underside, so an underside of 0.5 puts
    // it at 0.525.
    auto dragAt = [&](float underside, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const glm::vec3 here = lip.position();
            lip.SetPosition({here.x, underside + 0.025f, here.z + 0.02f});
            world.StepFrames(1);
        }
    };
    dragAt(0.5f, 50);
    EXPECT_TRUE(Dust().alive().empty()) << "held above the ground";
    // Low enough to scrape, but some nine metres from where the first drag ended, so distance
    // covered near the ground must not by itself count as dragging.
    lip.SetPosition({start.x, 0.03f, start.z + 10});  // put down elsewhere in one frame
    world.StepFrames(1);
    EXPECT_TRUE(Dust().alive().empty()) << "a jump is not a scrape";
    dragAt(0.03f, 50);
    ASSERT_FALSE(Dust().alive().empty());
    // Dust from a scrape has to stay low, near the ground it came from.
    for (const Particle& p : Dust().alive()) EXPECT_LT(p.position.y, 1.5f);
}

}  // namespace
}  // namespace gw::test
