#pragma once
// A route level on the real physics: a machine tagged "Player" with a second "Player"
// collider (its cab) and the guide light with four indicator lamps, and a route of three
// checkpoint gates 20 m apart, each with a pulsing part. The machine floats without
// gravity; a test moves it through the gates.

#include <string>

#include <glm/vec3.hpp>

#include "levelplay/checkpoint_manager.h"
#include "levelplay/flash_light.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {

class RouteWorld {
  public:
    // The route's currentCheckpoint as the scene sets it.
    explicit RouteWorld(int currentCheckpoint = 0);

    CheckpointManager& manager();
    FlashLight& light();
    GameObject& Checkpoint(int number) { return world.Object("Route/CP" + std::to_string(number)); }
    // The machine's pose; the frame after runs.
    void MoveMachine(glm::vec3 position, float yawDegrees = 0);
    void MoveMachineInto(int checkpoint);
    // Whether the lamp ("FrontLeft", ...) shows the lit material.
    bool Lit(const std::string& lamp);

    MemoryPrefs prefs;
    TestWorld world{&prefs, /*withSystems=*/true};
};

}  // namespace gw::test
