/*
 * Filters a step's contact events against the touches already told, keyed by the ordered id pair
 * so that either order finds the same entry. BeginStep must run before the step's Accept calls,
 * because an Exit is checked against the pairs that start in that step.
 */
#include "platform/physics/touch_book.h"

#include <algorithm>

namespace gw {

void TouchBook::BeginStep(const std::vector<TriggerEvent>& triggers,
                          const std::vector<CollisionEvent>& collisions) {
    starting_.clear();
    for (const TriggerEvent& e : triggers) {
        if (e.phase == ContactPhase::Enter) starting_.push_back(KeyOf(e.trigger, e.other));
    }
    for (const CollisionEvent& e : collisions) {
        if (e.phase == ContactPhase::Enter) starting_.push_back(KeyOf(e.collider, e.other));
    }
    // Accept looks pairs up by binary search, which needs this order.
    std::sort(starting_.begin(), starting_.end());
}

bool TouchBook::Accept(ContactPhase phase, const ColliderTouch& touch) {
    const Key key = KeyOf(touch.a, touch.b);
    const auto known = touching_.find(key);
    switch (phase) {
        case ContactPhase::Enter:
            if (known != touching_.end()) return false;
            touching_.emplace(key, touch);
            return true;
        case ContactPhase::Stay:
            return known != touching_.end();
        case ContactPhase::Exit:
            if (known == touching_.end()) return false;
            // If (3, 7) exits and enters in one step, the exit is refused and the entry kept; the
            // enter is then refused as already known, so neither is passed on.
            if (std::binary_search(starting_.begin(), starting_.end(), key)) return false;
            touching_.erase(known);
            return true;
    }
    return false;
}

std::vector<ColliderTouch> TouchBook::End(PhysicsId collider) {
    std::vector<ColliderTouch> ended;
    for (auto it = touching_.begin(); it != touching_.end();) {
        // The id may be either half of the key, so the whole book is walked.
        if (it->first.first == collider || it->first.second == collider) {
            ended.push_back(it->second);
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}

}  // namespace gw
