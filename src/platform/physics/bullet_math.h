/*
 * Copies vectors, rotations and poses component by component in both directions, without changing
 * units or axes.
 */
#pragma once
// Conversions between the layer's glm values and Bullet's.

#include <LinearMath/btTransform.h>

#include "platform/physics/physics_types.h"

namespace gw {

inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Pose& pose) {
    // Bullet takes the rotation first, while Pose lists the position first.
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    // The glm constructor takes w first and Bullet's takes it last; mixing them up still compiles
    // but gives a wrong rotation.
    return {q.w(), q.x(), q.y(), q.z()};
}
inline Pose ToPose(const btTransform& t) {
    return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

inline btTransform Translation(glm::vec3 offset) {
    return btTransform(btQuaternion::getIdentity(), ToBullet(offset));
}

}  // namespace gw
