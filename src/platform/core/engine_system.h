#pragma once
// A platform service that lives beside an engine and takes part in its frame: physics
// steps in the fixed loop, audio advances after the frame's logic, rendering draws.
// Modules register a factory, so linking a module is enough to give every engine its service.

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace gw {

class Engine;
class GameObject;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    // Before an object is freed, so the service can drop what it keeps for it.
    virtual void OnObjectDestroyed(GameObject&) {}
    // The object was moved by hand (a script's teleport): bodies take the new pose and stop.
    virtual void OnObjectTeleported(GameObject&) {}
    // Sets a body's velocity; false when this service has no body for the object.
    virtual bool SetVelocity(GameObject&, glm::vec3) { return false; }
};

using EngineSystemFactory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;

// Called from a module's static initialiser; the order of registration is the order of
// the services in the frame.
bool RegisterEngineSystem(int order, EngineSystemFactory factory);
std::vector<std::pair<int, EngineSystemFactory>> EngineSystemFactories();

}  // namespace gw
