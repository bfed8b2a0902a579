#pragma once
// A third-person view: after every frame's movement it stands `distance` behind the target
// (along the target's heading) and `height` above it, tilted down by `pitch` degrees, so
// the target shows in the lower middle of the picture. The three numbers are read every
// frame, so the game can change them at any time. The camera follows on a critically
// damped spring taking about `smoothing` seconds (0 follows rigidly): a body that moves in
// fixed physics steps, which a frame sees as uneven jumps, is followed without judder.
// With no target but a `targetTag`, it follows the first active object with that tag once
// one exists (a machine the level creates after the scene loaded), and snaps behind it.
// Shake jolts the view for a moment (a knock), fading out over its time.

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gw {

class FollowCamera : public Component {
  public:
    Handle<Transform> target;
    std::string targetTag;
    float distance = 10;
    float height = 5;
    float pitch = 10;         // degrees down from level
    float smoothing = 0.15f;  // seconds
    // Added to the followed point, in the world: a view that keeps something beside the
    // target in the picture looks at a point between them.
    glm::vec3 focusOffset{0.0f};

    // Puts the camera on its place at once (a new scene, a teleported target).
    void SnapToTarget();
    // Jolts the view by up to `metres` each way, fading out over `seconds` of game time.
    void Shake(float metres, float seconds);
    void LateUpdate() override;

  private:
    bool FindTarget();
    void Place(glm::vec3 followed, float yaw);
    glm::vec3 ShakeOffset() const;

    bool placed_ = false;
    glm::vec3 followed_{0};  // the smoothed target position
    glm::vec3 followedVelocity_{0};
    float yaw_ = 0;
    float yawVelocity_ = 0;
    float shakeMetres_ = 0;
    float shakeSeconds_ = 0;
    float shakeLeft_ = 0;
};

}  // namespace gw
