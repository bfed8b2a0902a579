#include "machine/piston_pair.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/transform.h"

namespace gw {
namespace {

// A half's origin and its parent's rotation, in the axes of an object above it.
struct Placement {
    glm::vec3 origin;
    glm::quat parentRotation;
};

Placement PlaceIn(const Transform& half, const Transform* ancestor) {
    Placement p{half.localPosition(), glm::quat(1, 0, 0, 0)};
    for (const Transform* t = half.parent(); t != ancestor; t = t->parent()) {
        p.origin = t->localPosition() + t->localRotation() * (t->localScale() * p.origin);
        p.parentRotation = t->localRotation() * p.parentRotation;
    }
    return p;
}

// Transform::LookAt worked in the ancestor's axes, which is the same turn while nothing
// from the ancestor up is scaled unevenly, and needs only the short paths below it.
void TurnToward(Transform& half, const Placement& at, glm::vec3 target) {
    glm::vec3 forward = target - at.origin;
    if (glm::length(forward) < 1e-6f) return;
    forward = glm::normalize(forward);
    glm::vec3 up = at.parentRotation * half.localRotation() * glm::vec3(0, 1, 0);
    if (glm::length(glm::cross(up, forward)) < 1e-6f) {
        up = std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    }
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::quat look = glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
    half.SetLocalRotation(glm::inverse(at.parentRotation) * look);
}

// The nearest object above both; null when they share no ancestor.
const Transform* CommonAncestor(const Transform& first, const Transform& second) {
    for (const Transform* a = first.parent(); a; a = a->parent()) {
        if (second.IsChildOf(*a)) return a;
    }
    return nullptr;
}

}  // namespace

void PistonPair::Aim(Transform* first, Transform* second) {
    if (!first || !second) return;
    if (remembered_ && Unchanged(*first, *second)) return;
    if (first->IsChildOf(*second) || second->IsChildOf(*first)) {
        // One half carries the other, so the first turn moves the second: world positions.
        first->LookAt(second->position(), first->up());
        second->LookAt(first->position(), second->up());
        remembered_ = false;
        return;
    }
    const Transform* ancestor = CommonAncestor(*first, *second);
    const Placement a = PlaceIn(*first, ancestor);
    const Placement b = PlaceIn(*second, ancestor);
    TurnToward(*first, a, b.origin);
    TurnToward(*second, b, a.origin);  // the first's turn moved neither origin
    Remember(*first, *second, ancestor);
}

bool PistonPair::Unchanged(const Transform& first, const Transform& second) const {
    return PathUnchanged(first, 0, secondBegin_) &&
           PathUnchanged(second, secondBegin_, links_.size());
}

bool PistonPair::PathUnchanged(const Transform& from, size_t begin, size_t end) const {
    // The remembered nodes are only compared by address, never followed: one may be gone.
    const Transform* node = &from;
    for (size_t i = begin; i < end; ++i, node = node->parent()) {
        const Link& link = links_[i];
        if (node != link.node || node->localPosition() != link.position ||
            node->localRotation() != link.rotation || node->localScale() != link.scale) {
            return false;
        }
    }
    return node == ancestor_;
}

void PistonPair::Remember(const Transform& first, const Transform& second,
                          const Transform* ancestor) {
    links_.clear();
    remembered_ = true;
    ancestor_ = ancestor;
    for (const Transform* t = &first; t != ancestor_; t = t->parent())
        links_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    secondBegin_ = links_.size();
    for (const Transform* t = &second; t != ancestor_; t = t->parent())
        links_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
}

}  // namespace gw
