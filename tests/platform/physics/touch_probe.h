#pragma once
// A component that writes down every physics callback it hears, and the scene pieces the
// service tests share: a ground and the test machine as scene-file JSON.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/physics/collision.h"

namespace gw::test {

class TouchProbe : public Component {
  public:
    // "TriggerEnter Box#Player": the callback, the other collider's object and its tag.
    std::vector<std::string> heard;
    std::vector<Collision> collisions;  // every collision callback's argument
    // Runs inside OnTriggerEnter, after the line is written: tests act from a callback.
    std::function<void(Collider&)> onTriggerEnter;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    // `heard` with runs of the same line folded into one: Enter, Stay, Exit.
    std::vector<std::string> Sequence() const;
    int Count(const std::string& line) const;
};

// A static 200 m slab with its top at y = 0.
std::string GroundJson(const std::string& tag = "Untagged");

// The 3000 kg test machine tagged "Player": a raised chassis box on the body's object,
// "Front" and "Back" colliders on children, four driven wheels with models, front steering,
// a VehicleController. `extra` adds components to the machine object (a leading comma).
std::string MachineJson(glm::vec3 position = glm::vec3(0), const std::string& extra = "");

// {"objects": [ ... ]} around the given objects.
std::string Scene(const std::string& objects);

}  // namespace gw::test
