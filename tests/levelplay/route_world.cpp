/*
 * Builds the route scene as one JSON text from small per-object helpers, loads it and runs a
 * frame, so a test starts with a scene that has already stepped. Accessors then find objects by
 * their path at each call and hand back the component on them. Moving the machine is a teleport
 * followed by one frame, and the effect is read afterwards through the manager, the light or a
 * lamp's material.
 */
#include "route_world.h"

#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace gw::test {
namespace {

// Each lamp starts with the unlit material, so Lit is false until something swaps it. x and z are
// written under the machine's children, beside the cabin.
std::string Lamp(const std::string& name, float x, float z) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) +
           ", 1.5, " + std::to_string(z) +
           R"(]}, "components": [{"type": "MeshRenderer", "fields": {"material": "material:unlit"}}]})";
}

// The distance grows with the number: 2 gives z = 40, with a trigger 1.5 deep around it. pulsePart
// has to spell the path of the Gate child declared below, here Route/CP2/Gate.
std::string CheckpointJson(int number) {
    return R"({"name": "CP)" + std::to_string(number) + R"(", "transform": {"position": [0, 2, )" +
           std::to_string(20 * number) +
           R"(]}, "components": [
          {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5.6, 4, 1.5]}},
          {"type": "Checkpoint", "fields": {"pulsePart": "Route/CP)" +
           std::to_string(number) + R"(/Gate", "minScale": 0.8, "maxScale": 1.2}}],
         "children": [{"name": "Gate", "transform": {"scale": [2, 1, 1]}}]})";
}

}  // namespace

RouteWorld::RouteWorld(int currentCheckpoint) {
    // Both materials are in place before Load because the scene refers to them by name.
    world.assets.Write("materials/lit.json", R"({"color": "#FFA51F", "emission": "#FF8C00"})");
    world.assets.Write("materials/unlit.json", R"({"color": "#5C3A0C"})");
    const std::string scene =
        R"({"objects": [
      {"name": "Machine", "tag": "Player", "transform": {"position": [0, 1.3, 0]},
       "components": [
         {"type": "Rigidbody", "fields": {"useGravity": false}},
         {"type": "BoxCollider", "fields": {"size": [2.5, 1.3, 4.5]}},
         {"type": "FlashLight", "fields": {
             "leftLamps": ["Machine/FrontLeft", "Machine/RearLeft"],
             "rightLamps": ["Machine/FrontRight", "Machine/RearRight"],
             "litMaterial": "material:lit", "unlitMaterial": "material:unlit"}}],
       "children": [
         {"name": "Cabin", "tag": "Player", "components": [
           {"type": "BoxCollider", "fields": {"center": [0, 1.2, -0.7], "size": [1.7, 1.5, 1.8]}}]},)" +
        Lamp("FrontLeft", -0.6f, 2.2f) + "," + Lamp("FrontRight", 0.6f, 2.2f) + "," +
        Lamp("RearLeft", -1.0f, -2.0f) + "," + Lamp("RearRight", 1.0f, -2.0f) + R"(]},
      {"name": "Crate", "tag": "Cargo", "transform": {"position": [30, 0.5, 0]},
       "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
                      {"type": "BoxCollider"}]},
      {"name": "Target", "transform": {"position": [0, 0, 100]}},
      {"name": "Route", "components": [{"type": "CheckpointManager", "fields": {
          "checkpoints": ["Route/CP1", "Route/CP2", "Route/CP3"], "currentCheckpoint": )" +
        std::to_string(currentCheckpoint) + R"(}}], "children": [)" + CheckpointJson(1) + "," +
        CheckpointJson(2) + "," + CheckpointJson(3) + "]}]}";
    // Throwing ends the test here, before an accessor dereferences an object that was never
    // loaded.
    if (!world.Load(scene)) throw std::runtime_error("route scene refused");
    world.Step();
}

CheckpointManager& RouteWorld::manager() {
    return *world.Object("Route").GetComponent<CheckpointManager>();
}

FlashLight& RouteWorld::light() {
    return *world.Object("Machine").GetComponent<FlashLight>();
}

void RouteWorld::MoveMachine(glm::vec3 position, float yawDegrees) {
    world.engine.Teleport(world.Object("Machine"), position,
                          QuaternionFromEuler({0, yawDegrees, 0}));
    world.Step();
}

void RouteWorld::MoveMachineInto(int checkpoint) {
    // The factor 20 must match the spacing in CheckpointJson; 1.3 is the machine's starting
    // height.
    MoveMachine({0, 1.3f, 20.0f * checkpoint});
}

bool RouteWorld::Lit(const std::string& lamp) {
    const Material* shown =
        world.Object("Machine/" + lamp).GetComponent<MeshRenderer>()->sharedMaterial();
    // The material is recognised by its name, so a lamp with no material counts as not lit.
    return shown && shown->name == "lit";
}

}  // namespace gw::test
