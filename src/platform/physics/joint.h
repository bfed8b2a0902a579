#pragma once
// The base of every joint. A joint holds the body at or above its object to the body of
// another object, `connectedBody`: a Rigidbody's object or one of its parts; an object
// without a body (or null, the world) is a fixed point that never moves. The two ends must
// be two bodies: a joint between parts of one compound is refused with a log line.
//
// The anchor and axis are in the joint's object's frame; the connected side is worked out
// as the two stand when the joint is made (or taken from connectedAnchor, in the connected
// object's frame or the world's), so a joint made where things lie holds them there. Anchors
// on parts that move on their body follow them. A joint is made at the first physics step
// after it is enabled or connected, and lets go at once when it is disabled or released,
// when either end goes (its object destroyed or deactivated, its body removed) or when it
// breaks; the bodies wake. It holds again after Connect or being enabled again.

#include <limits>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/registry.h"
#include "platform/physics/joint_types.h"

namespace gw {

class Joint : public Component {
  public:
    Handle<GameObject> connectedBody;  // null: the world
    glm::vec3 anchor{0};
    glm::vec3 axis{1, 0, 0};
    bool autoConfigureConnectedAnchor = true;
    glm::vec3 connectedAnchor{0};  // used when autoConfigureConnectedAnchor is off
    // Newtons along any held direction (newton-metres about one); the joint breaks beyond.
    float breakForce = std::numeric_limits<float>::infinity();
    bool enableCollision = false;  // whether the two bodies still collide with each other

    virtual JointType jointType() const = 0;
    // The limits as the fields stand: read at every step, so a change holds at the next.
    virtual JointLimits limits() const { return {}; }

    // Holds to `other` (null: the world) from the next step, as the two stand then. A
    // broken or released joint holds again.
    void Connect(GameObject* other);
    // Lets go at once; Connect holds again.
    void Release();
    // Holding after the last step.
    bool connected() const { return connected_; }
    // Broke holding more than breakForce; OnJointBreak told both objects' components.
    bool broken() const { return broken_; }

    std::string ValidateLoaded() const override;
    void OnEnable() override;
    void OnDisable() override;

    // For the physics service.
    void ReportState(bool connected, bool broken);

  private:
    bool connected_ = false;
    bool broken_ = false;
};

// Registers the fields and operations every joint has; each kind calls it in its own.
template <class T>
void DescribeJointFields(TypeBuilder<T>& t) {
    t.field("connectedBody", &T::connectedBody)
        .field("anchor", &T::anchor)
        .field("axis", &T::axis)
        .field("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor)
        .field("connectedAnchor", &T::connectedAnchor)
        .field("breakForce", &T::breakForce)
        .field("enableCollision", &T::enableCollision)
        .template op<GameObject*>("Connect", &T::Connect)
        .op("Release", &T::Release);
}

}  // namespace gw
