#pragma once
// A rigid body: mass, gravity, a kinematic switch and frozen rotation, with the colliders on
// its object and its children as one compound shape. The game writes the fields and calls
// the requests; the physics service carries them into the world at the next step and
// writes the resulting motion back here after it.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace gw {

enum class ForceKind { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
  public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    glm::vec3 centerOfMass{0};  // local; the machine's sits low
    float drag = 0;
    float angularDrag = 0.05f;

    // The motion after the last physics step.
    glm::vec3 velocity() const { return velocity_; }
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    void SetVelocity(glm::vec3 velocity);
    void SetAngularVelocity(glm::vec3 velocity);
    void AddForce(glm::vec3 force, ForceKind kind = ForceKind::Force);
    void SetKinematic(bool kinematic) { isKinematic = kinematic; }
    // A resting body is left out of the steps until something touches or moves it; woken,
    // it takes part again for the next step and falls asleep once it has rested a while.
    void WakeUp() { requests_.wakeUp = true; }
    // Asleep through the last physics step.
    bool IsSleeping() const { return sleeping_; }

    std::string ValidateLoaded() const override;
    // The body takes part in the physics while it is active and enabled.
    void OnEnable() override;
    void OnDisable() override;

    // For the physics service: requests since the last step, and the motion it found.
    struct Requests {
        bool setVelocity = false, setAngularVelocity = false, wakeUp = false;
        glm::vec3 velocity{0}, angularVelocity{0};
        std::vector<std::pair<glm::vec3, ForceKind>> forces;
    };
    bool HasRequests() const {
        return requests_.setVelocity || requests_.setAngularVelocity || requests_.wakeUp ||
               !requests_.forces.empty();
    }
    Requests TakeRequests();
    void ReportMotion(glm::vec3 velocity, glm::vec3 angularVelocity, bool sleeping);

  private:
    Requests requests_;
    glm::vec3 velocity_{0};
    glm::vec3 angularVelocity_{0};
    bool sleeping_ = false;
};

}  // namespace gw
