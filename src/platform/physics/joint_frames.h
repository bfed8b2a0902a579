#pragma once
// How a Joint component's fields read as frames: its own at the anchor with X along the
// axis, the connected side's as the two stand when the joint is made. Frames are poses in
// an object's unscaled frame, as PoseIn gives them; anchors are scaled with their objects.

#include "platform/physics/physics_types.h"

namespace gw {

class GameObject;
class Joint;

// `inner` given in `outer`'s frame, in the frame `outer` is given in.
Pose Compose(const Pose& outer, const Pose& inner);
Pose Inverse(const Pose& pose);

// The joint's frame in its object's frame.
Pose JointFrame(const Joint& joint);
// Where the connected side's frame lies in the world, the joint's own lying at `own`;
// `connected` is the object it holds to, null for the world.
Pose ConnectedFrameInWorld(const Joint& joint, const Pose& own, const GameObject* connected);

}  // namespace gw
