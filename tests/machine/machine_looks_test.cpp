/*
 * Checks the parts of a machine that show what it is doing: the steering wheel, the tail and
 * reversing lamps and the exhaust smoke. One scene holds them all, and the tests feed the vehicle
 * controller steering, throttle, brake or speed and read the result from a rotation, a material
 * name or the number of live particles. The wheel and the smoke are followed through world steps.
 * The lamps are updated by a direct call, since a step would replace the speed the test reports.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "machine/exhaust_smoke.h"
#include "machine/machine_lights.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "support/test_world.h"

namespace gw::test {
namespace {

constexpr const char* kMachine = R"({"objects": [
    {"name": "Machine", "components": [{"type": "VehicleController"},
        {"type": "MachineLights", "fields": {"tailLamps": ["Machine/Tail"],
         "reverseLamps": ["Machine/Reverse"], "tailMaterial": "material:tail",
         "brakeMaterial": "material:brake", "reverseOnMaterial": "material:reverse_on",
         "reverseOffMaterial": "material:reverse_off"}}],
     "children": [
        {"name": "Tail", "components": [{"type": "MeshRenderer"}]},
        {"name": "Reverse", "components": [{"type": "MeshRenderer"}]},
        {"name": "Wheel", "transform": {"rotation": [-35, 0, 0]},
         "components": [{"type": "SteeringWheelTurn", "fields": {"lockDegrees": 270}}]},
        {"name": "Stack", "transform": {"position": [0, 3, 0]}, "components": [
            {"type": "ParticleSystem", "fields": {"capacity": 64, "lifetime": 1.0}},
            {"type": "ExhaustSmoke", "fields": {"idleRate": 5, "fullRate": 20}}]}]}]})";

class MachineLooksTest : public ::testing::Test {
  protected:
    // The material files are written before the load because the scene refers to them by name. The
    // wheel's rotation is taken after a step with no steering, so it already holds the column's
    // tilt of -35 degrees and serves as the zero for later turns.
    void SetUp() override {
        for (const char* name : {"tail", "brake", "reverse_on", "reverse_off"})
            world.assets.Write(std::string("materials/") + name + ".json",
                               R"({"color": "#FFFFFF"})");
        ASSERT_TRUE(world.Load(kMachine)) << world.engine.scenes().lastError();
        world.Step();
        straight = world.Object("Machine/Wheel").transform().localRotation();
    }
    VehicleController& vehicle() {
        return *world.Object("Machine").GetComponent<VehicleController>();
    }
    // Gives the name of the material now on a lamp, or an empty text when it has none, so a lamp
    // left without a material fails the comparison instead of crashing.
    std::string Shown(const char* lamp) {
        const Material* m = world.Object(std::string("Machine/") + lamp)
                                .GetComponent<MeshRenderer>()
                                ->sharedMaterial();
        return m ? m->name : "";
    }
    TestWorld world{nullptr, /*withSystems=*/true};
    glm::quat straight;
};

TEST_F(MachineLooksTest, TheSteeringWheelTurnsWithTheSteeringAboutItsColumn) {
    // Full steering is the lockDegrees of 270 with the sign turned round: steering -0.5 gives 135
    // degrees and 0.2 gives -54.
    struct Case {
        float steering;
        float degrees;  // about the wheel's own up axis
    } cases[] = {{0, 0}, {1, -270}, {-0.5f, 135}, {0.2f, -54}};
    for (const Case& c : cases) {
        vehicle().SetSteering(c.steering);
        world.Step();
        // The turn is multiplied on the right, so it happens about the wheel's own axis within the
        // tilted column. On the left it would turn about the parent's upright axis.
        const glm::quat expected =
            straight * glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0));
        const glm::quat shown = world.Object("Machine/Wheel").transform().localRotation();
        // A quaternion and its negative are the same rotation, so the dot product may come out as
        // 1 or -1 for a match; the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(shown, expected)), 1.0f, 1e-5f) << c.steering;
    }
}

// The brake look needs the pedal against a real roll, or the hand brake: speed 3 with throttle -1
// brakes, while 0.1 with -1 counts as starting off. The reversing lamps follow the speed and not
// the pedal, so they stay lit at -2 with the throttle forward.
TEST_F(MachineLooksTest, TailLampsBrightenWhileBrakingAndReversingLampsLightRollingBack) {
    struct Case {
        float speed, throttle;
        bool handBrake;
        const char* tail;
        const char* reverse;
    } cases[] = {
        {0, 0, false, "tail", "reverse_off"},
        {3, 1, false, "tail", "reverse_off"},       // driving on
        {3, -1, false, "brake", "reverse_off"},     // pedal against the roll
        {0.1f, -1, false, "tail", "reverse_off"},   // pulling away backwards from rest
        {-2, -1, false, "tail", "reverse_on"},      // reversing
        {-2, 1, false, "brake", "reverse_on"},      // braking a reverse
        {0, 0, true, "brake", "reverse_off"},       // hand brake
        {-0.05f, 0, false, "tail", "reverse_off"},  // creeping back: not yet reversing
    };
    for (const Case& c : cases) {
        // Straight after the physics' report, as in a frame (a step would report the test
        // machine's real speed, which is none).
        vehicle().ReportSpeed(c.speed);
        vehicle().Move(c.throttle, 0, c.handBrake);
        world.Object("Machine").GetComponent<MachineLights>()->Update();
        EXPECT_EQ(Shown("Tail"), c.tail) << c.speed << " " << c.throttle;
        EXPECT_EQ(Shown("Reverse"), c.reverse) << c.speed << " " << c.throttle;
    }
}

TEST_F(MachineLooksTest, ExhaustSmokeThickensWithTheThrottleAndClearsWhenItStops) {
    const ParticleSystem& smoke = *world.Object("Machine/Stack").GetComponent<ParticleSystem>();
    // At 5 puffs a second, each living one second, about 5 are alive at a time. The bounds leave
    // one either way for where the steps fall.
    world.Step(50);  // a second at idle: about 5 puffs alive
    const std::size_t idle = smoke.pool().alive().size();
    EXPECT_GE(idle, 4u);
    EXPECT_LE(idle, 6u);
    vehicle().SetThrottle(1);
    world.Step(50);
    // After another second the idle puffs have died and about 20 new ones have taken their place.
    // The capacity of 64 is well above that, so it does not limit the count.
    EXPECT_GE(smoke.pool().alive().size(), 18u);
    // The stack stands at height 3, so puffs must start there and not sink; the small margin is
    // for rounding.
    for (const Particle& p : smoke.pool().alive()) EXPECT_GT(p.position.y, 3.0f - 1e-4f);
    world.Object("Machine/Stack").GetComponent<ExhaustSmoke>()->SetEnabled(false);
    // After 0.9 seconds the youngest puffs have not reached their lifetime of one second. The ten
    // steps that follow make it 1.1 seconds, when the last of them must be gone.
    world.Step(45);
    EXPECT_FALSE(smoke.pool().alive().empty()) << "the last puffs still drift off";
    world.Step(10);
    EXPECT_TRUE(smoke.pool().alive().empty()) << "nothing once the emitter has stopped";
}

}  // namespace
}  // namespace gw::test
