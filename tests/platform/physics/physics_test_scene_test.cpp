// The physics scene shipped for tests and scenario runs: the machine drives through the gate
// ahead of it, its ends telling the gate their own tags.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/prefs/memory_prefs.h"
#include "touch_probe.h"

namespace gw::test {
namespace {

TEST(PhysicsTestScene, TheMachineDrivesThroughTheGate) {
    MemoryPrefs prefs;
    Engine engine(EngineOptions{GW_SOURCE_DIR "/assets", &prefs, true});
    ASSERT_TRUE(engine.scenes().LoadNow("physics_test"));
    GameObject& gate = *engine.FindPath("Gate");
    auto* probe = gate.AddComponent<TouchProbe>();
    GameObject& machine = *engine.FindPath("Machine");
    for (int i = 0; i < 50; ++i) engine.Tick(0.02);

    // Resting on its springs: the skid mark spots lie a little above the road.
    WheelHitInfo hit;
    ASSERT_TRUE(
        engine.FindPath("Machine/WheelRL")->GetComponent<WheelCollider>()->GetGroundHit(hit));
    EXPECT_TRUE(hit.collider->CompareTag("Road"));
    EXPECT_NEAR(engine.FindPath("Machine/SkidRL")->transform().position().y, 0.04f, 0.01f);

    machine.GetComponent<VehicleController>()->SetThrottle(1);
    for (int i = 0; i < 300; ++i) engine.Tick(0.02);
    EXPECT_GT(machine.transform().position().z, gate.transform().position().z + 4);
    for (const char* part : {"Front#Front", "Machine#Player", "Back#Back"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(probe->Count(std::string("TriggerEnter ") + part), 1);
        EXPECT_EQ(probe->Count(std::string("TriggerExit ") + part), 1);
    }
}

}  // namespace
}  // namespace gw::test
