/*
 * Turns a joint's fields into poses. JointFrame gives the joint's own frame in its object;
 * ConnectedFrameInWorld starts from that frame as placed in the world and changes only its
 * position, so the connected side keeps the rotation of `own`.
 */
#include "platform/physics/joint_frames.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/component_descs.h"
#include "platform/physics/joint.h"
#include "platform/physics/rope_joint.h"

namespace gw {

Pose Compose(const Pose& outer, const Pose& inner) {
    return {outer.position + outer.rotation * inner.position, outer.rotation * inner.rotation};
}

Pose Inverse(const Pose& pose) {
    // The conjugate is the inverse of unit quaternions only, so the rotation must be normalized.
    const glm::quat back = glm::conjugate(pose.rotation);
    return {back * -pose.position, back};
}

Pose JointFrame(const Joint& joint) {
    // The axis's length drops out: (0, 2, 0) acts as (0, 1, 0). A zero axis has no direction to
    // normalize.
    const glm::quat towardsAxis = glm::rotation(glm::vec3(1, 0, 0), glm::normalize(joint.axis));
    return {joint.anchor * joint.transform().lossyScale(), towardsAxis};
}

Pose ConnectedFrameInWorld(const Joint& joint, const Pose& own, const GameObject* connected) {
    Pose frame = own;
    if (!joint.autoConfigureConnectedAnchor) {
        frame.position =
            connected ? Compose(PoseIn(connected->transform()),
                                {joint.connectedAnchor * connected->transform().lossyScale()})
                            .position
                      : joint.connectedAnchor;
    } else if (joint.jointType() == JointType::Rope) {
        // The rope's top, straight along the axis at its full length.
        const float length = static_cast<const RopeJoint&>(joint).length;
        // With length 5 and an unturned `own` at the origin, this gives (5, 0, 0).
        frame.position += own.rotation * glm::vec3(length, 0, 0);
    }
    return frame;
}

}  // namespace gw
