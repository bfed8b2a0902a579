#pragma once
// Which colliders touch, as the scene's components were told. The world reports a step's
// touches; the book decides which of them to pass on, so that
// - a touch that ended at once (a collider disabled, deactivated or destroyed) is not ended
//   a second time when the world reports it a step later;
// - a collider that was only registered anew (its body came or went, or it began to move)
//   keeps its touches: the world's end and start of the same pair in one step cancel out.
// Events are accepted one at a time, just before they are passed on, so a callback that
// ends touches sees the book as the components were told so far.

#include <map>
#include <utility>
#include <vector>

#include "platform/physics/physics_types.h"

namespace gw {

struct ColliderTouch {
    PhysicsId a = kNoPhysicsId;  // a trigger's event: the trigger; a collision: the lower id
    PhysicsId b = kNoPhysicsId;
    bool trigger = false;
};

class TouchBook {
  public:
    // Before a step's events are accepted: the pairs that start in it.
    void BeginStep(const std::vector<TriggerEvent>& triggers,
                   const std::vector<CollisionEvent>& collisions);
    // Whether the event is to be passed on; the book takes it in.
    bool Accept(ContactPhase phase, const ColliderTouch& touch);
    // The collider leaves: its touches, now ended.
    std::vector<ColliderTouch> End(PhysicsId collider);

  private:
    using Key = std::pair<PhysicsId, PhysicsId>;
    static Key KeyOf(PhysicsId a, PhysicsId b) { return a < b ? Key{a, b} : Key{b, a}; }

    std::map<Key, ColliderTouch> touching_;
    std::vector<Key> starting_;  // sorted
};

}  // namespace gw
