/*
 * Keeps each pose as local values and works out world values on demand by walking up the parent_
 * chain, so a world read costs one step per ancestor. World setters convert back to local values
 * through the parent, and changes take a new mark through Moved or Rescaled. A child's parent_ and
 * its parent's children_ must agree; SetParent and DetachFromParent update both, and SetParent
 * refuses cycles, which would make the upward walks endless.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/game_object.h"

namespace gw {

const std::shared_ptr<LifeToken>& Transform::lifeToken() const {
    return owner_.lifeToken();
}

// -90 gives 270 and 725 gives 5. Adding 360 to a tiny negative such as -1e-9 rounds to exactly
// 360, which the last check turns into 0.
float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f || a == 0.0f) a = 0.0f;  // folds -0 and rounding up to 360
    return a;
}

glm::quat QuaternionFromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 EulerFromQuaternion(glm::quat rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };
    // With the Y * X * Z order this entry is -sin(x). Rounding can push it just past 1, where asin
    // would give NaN.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    // asin covers only -90 to 90, so angles may read back as another triple for the same rotation:
    // (100, 0, 0) returns as (80, 180, 180).
    float x = std::asin(sx);
    float y, z;
    // cos(x) scales the atan2 arguments below, and within about 0.26 degrees of vertical they are
    // too near 0 to give an angle.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: roll and heading are one; put it all in heading.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {NormalizeAngle(glm::degrees(x)), NormalizeAngle(glm::degrees(y)),
            NormalizeAngle(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
    return EulerFromQuaternion(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = QuaternionFromEuler(degrees);
    Moved();
}

glm::mat4 Transform::localMatrix() const {
    // Applied to a point, this scales first, then rotates, then translates.
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = localMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

// Needs a non-zero scale on each axis up the chain; otherwise the matrix has no inverse.
glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// A plain product per axis, exact only while no rotated child sits under a non-uniform scale.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::eulerAngles() const {
    return EulerFromQuaternion(rotation());
}

void Transform::SetPosition(glm::vec3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Moved();
}

void Transform::SetRotation(glm::quat rotation) {
    glm::quat q = glm::normalize(rotation);
    // World is parent times local, so the parent's inverse goes on the left: a parent at 90 about
    // Y and a target of 120 leave 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    Moved();
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuaternionFromEuler(degrees));
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1));
}

// Uses rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 forward = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(forward) < 1e-6f) return;
    forward = glm::normalize(forward);
    glm::vec3 up = worldUp;
    // An up hint along the view would leave the roll undefined; pick any perpendicular.
    if (glm::length(glm::cross(up, forward)) < 1e-6f) {
        up = std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    }
    // The operand order matters: up (0, 1, 0) and forward (0, 0, 1) give right (1, 0, 0), the
    // unrotated pose.
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    glm::vec3 trueUp = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

void Transform::LookAt(const Transform& target, glm::vec3 worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Rotate(glm::vec3 eulerDegrees, bool inWorldSpace) {
    glm::quat delta = QuaternionFromEuler(eulerDegrees);
    if (inWorldSpace) {
        // Multiplying on the left turns about world axes; on the right, as below, about the
        // object's own.
        SetRotation(delta * rotation());
    } else {
        localRotation_ = glm::normalize(localRotation_ * delta);
        Moved();
    }
}

void Transform::Translate(glm::vec3 offset, bool inWorldSpace) {
    // A local offset is turned but not scaled: (0, 0, 1) moves one world unit forward at any
    // scale.
    SetPosition(position() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Rescaled();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
    // Read before detaching, because these values depend on the old parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    Rescaled();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
        // A world scale of 6 becomes 3 under a parent scale of 2, and -3 under -2. For a parent
        // scale of 0 the floor avoids dividing by zero and sign makes the result 0.
        localScale_ =
            worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-9f)) * glm::sign(parentScale);
        Rescaled();
    }
    owner_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// Each path part is matched against direct children only, and the first match wins. "A/B" finds A
// here, then B under A; a missing part gives null, and an empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_.name == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace gw
