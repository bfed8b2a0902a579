#include "machine/piston_pair.h"

#include "platform/core/transform.h"

namespace gw {
namespace {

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
    first->LookAt(second->position(), first->up());
    second->LookAt(first->position(), second->up());
    Remember(*first, *second);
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

void PistonPair::Remember(const Transform& first, const Transform& second) {
    links_.clear();
    // A half that carries the other moves it by its own aim: that pair is aimed every time.
    remembered_ = !first.IsChildOf(second) && !second.IsChildOf(first);
    if (!remembered_) return;
    ancestor_ = CommonAncestor(first, second);
    for (const Transform* t = &first; t != ancestor_; t = t->parent())
        links_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    secondBegin_ = links_.size();
    for (const Transform* t = &second; t != ancestor_; t = t->parent())
        links_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
}

}  // namespace gw
