/*
 * Adds one frame's share of a steady turn to the object's local rotation.
 */
#include "scenery/rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace gw {

void Rotator::Update() {
    Transform& t = transform();
    const glm::vec3 turn = glm::radians(degreesPerSecond * Time::deltaTime());
    // Multiplied on the right, the turn is about the object's own axes as they now stand.
    t.SetLocalRotation(t.localRotation() * glm::quat(turn));
}

GW_REGISTER_COMPONENT(Rotator) {
    t.field("degreesPerSecond", &Rotator::degreesPerSecond);
}

}  // namespace gw
