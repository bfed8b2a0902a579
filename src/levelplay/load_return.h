#pragma once
// Puts a load back where the level started it once it has been out of the world for a
// while: fallen below the ground or pushed out of the yard, a load could never reach its
// goal, and the level would be lost without a word. So does a load that has lain tipped
// over (a pallet on its side, which forks cannot take up again), if the level says how far
// it may lean. The body comes back at rest.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace gw {

class LoadReturn : public Component {
  public:
    float lowestY = -5;           // below this the load has fallen through the ground
    glm::vec2 yardMin{-38, -38};  // the yard on the ground: x and z of one corner,
    glm::vec2 yardMax{38, 38};    // and of the opposite one (the fences stand at 36)
    float secondsOut = 2;         // game time out of the world before it comes back
    float maxTilt = 180;          // degrees off upright beyond which it has tipped; 180: never

    void Start() override;
    void Update() override;

  private:
    bool OutOfWorld() const;

    glm::vec3 startPosition_{0};
    glm::quat startRotation_{1, 0, 0, 0};
    float secondsOut_ = 0;
};

}  // namespace gw
