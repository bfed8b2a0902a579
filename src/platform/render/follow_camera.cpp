/*
 * With a target at hand, LateUpdate eases a followed point and heading towards the target's, then
 * sets the camera's pose from them. The spring works on those two and not on the camera itself, so
 * changes to distance, height and pitch act at once. The shake is added last and never feeds back
 * into the spring.
 */
#include "platform/render/follow_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"

namespace gw {
namespace {

// One step of a critically damped spring towards `goal` that settles in about `time`
// seconds; `velocity` carries over between steps.
float SmoothDamp(float current, float goal, float& velocity, float time, float dt) {
    // `time` must be above 0, which LateUpdate ensures by snapping otherwise. `decay` approximates
    // exp(-x) and stays below 1, so a long frame cannot make the spring blow up. With time 0.15
    // and dt 1/60, x is 0.222 and decay 0.801: from rest, 1 m away, the first step covers about
    // 0.02 m.
    float omega = 2.0f / time;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - goal;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return goal + (change + temp) * decay;
}

// The heading of a direction about the vertical, degrees; +Z is 0 and +X is 90.
float Heading(glm::vec3 direction, float otherwise) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return otherwise;
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// `to` moved by whole turns so that it lies within half a turn of `from`.
float Nearest(float from, float to) {
    // From 170 to -170 the difference is -340, its remainder 20 and the result 190: a turn of 20
    // degrees, not 340.
    return from + std::remainder(to - from, 360.0f);
}

}  // namespace

void FollowCamera::SnapToTarget() {
    if (!target) return;
    followed_ = target->position();
    followedVelocity_ = glm::vec3(0);
    yaw_ = Heading(target->forward(), yaw_);
    yawVelocity_ = 0;
    placed_ = true;
    Place(followed_, yaw_);
}

bool FollowCamera::FindTarget() {
    if (target) return true;
    if (targetTag.empty()) return false;
    GameObject* found = engine().FindWithTag(targetTag);
    if (!found) return false;
    target = &found->transform();
    // Makes LateUpdate snap instead of gliding over from the old place.
    placed_ = false;
    return true;
}

void FollowCamera::Shake(float metres, float seconds) {
    // NaN is refused too. ShakeOffset divides by shakeSeconds_, which is thus above 0 while a
    // shake runs. A new shake replaces the running one.
    if (!(metres > 0) || !(seconds > 0)) return;
    shakeMetres_ = metres;
    shakeSeconds_ = seconds;
    shakeLeft_ = seconds;
}

glm::vec3 FollowCamera::ShakeOffset() const {
    if (shakeLeft_ <= 0) return glm::vec3(0);
    // Three unrelated quick waves: a jolt, not a sway, and the same on every run.
    const float t = shakeSeconds_ - shakeLeft_;
    // Fades linearly: 0.2 m over 0.5 s is down to 0.1 m at half time.
    const float size = shakeMetres_ * shakeLeft_ / shakeSeconds_;
    return size *
           glm::vec3(std::sin(t * 97.0f), std::sin(t * 83.0f + 1.3f), std::sin(t * 71.0f + 2.6f));
}

void FollowCamera::LateUpdate() {
    if (!FindTarget()) return;
    float dt = engine().time().deltaTime;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    if (!placed_ || smoothing <= 0) {
        SnapToTarget();
        return;
    }
    if (dt > 0) {
        glm::vec3 goal = target->position();
        for (int axis = 0; axis < 3; ++axis) {
            followed_[axis] =
                SmoothDamp(followed_[axis], goal[axis], followedVelocity_[axis], smoothing, dt);
        }
        float heading = Nearest(yaw_, Heading(target->forward(), yaw_));
        // Wrapped to -180..180 so that yaw does not grow lap after lap.
        yaw_ = std::remainder(SmoothDamp(yaw_, heading, yawVelocity_, smoothing, dt), 360.0f);
    }
    Place(followed_, yaw_);
}

void FollowCamera::Place(glm::vec3 followed, float yaw) {
    // Points ahead along the heading, hence the subtraction below: at yaw 90 it is (1, 0, 0) and
    // the camera stands towards -X.
    glm::vec3 behind(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw)));
    transform().SetPositionAndRotation(
        followed + focusOffset - behind * distance + glm::vec3(0, height, 0) + ShakeOffset(),
        QuaternionFromEuler({pitch, yaw, 0}));
}

GW_REGISTER_COMPONENT(FollowCamera) {
    t.field("target", &FollowCamera::target)
        .field("targetTag", &FollowCamera::targetTag)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("pitch", &FollowCamera::pitch)
        .field("smoothing", &FollowCamera::smoothing)
        .field("focusOffset", &FollowCamera::focusOffset);
    t.op("SnapToTarget", &FollowCamera::SnapToTarget);
}

}  // namespace gw
