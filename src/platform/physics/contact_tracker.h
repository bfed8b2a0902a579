#pragma once
// Turns the narrow phase's contact manifolds into trigger and collision events. Only pairs
// whose bounding boxes overlap have manifolds, so the cost grows with touching pairs, not with
// the size of the world. Events come in a fixed order (exits, enters, stays; each sorted by
// collider ids), so a run is repeatable.

#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

#include "platform/physics/physics_types.h"

class btDispatcher;
class btPersistentManifold;

namespace gw {

struct CollisionOwner;

class ContactTracker {
  public:
    ContactTracker();
    ~ContactTracker();  // where a Sample is known
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // Reads the manifolds after a step and makes this step's events.
    void Collect(btDispatcher& dispatcher);
    // The collider left the world: its touches end, reported first among the next step's
    // events.
    void Drop(PhysicsId collider);
    // The colliders of an owner changed, or an owner came or went: what was worked out from
    // them for resting pairs is worked out again.
    void OwnersChanged() { ++owners_; }

    const std::vector<TriggerEvent>& triggerEvents() const { return events_.triggers; }
    const std::vector<CollisionEvent>& collisionEvents() const { return events_.collisions; }

  private:
    struct Touch {
        PhysicsId a = kNoPhysicsId;  // the lower id
        PhysicsId b = kNoPhysicsId;
        bool trigger = false;
        bool aIsTrigger = false;
        auto Key() const { return std::tie(a, b, trigger); }
        bool operator<(const Touch& other) const { return Key() < other.Key(); }
    };
    struct Sample;
    struct Events {
        std::vector<TriggerEvent> triggers;
        std::vector<CollisionEvent> collisions;
        void Append(Events&& more);
    };

    // A manifold (the dispatcher's `index`th) of a pair that rested through this step and the
    // last: the pair goes on touching if it touched, without its points being read or sorted.
    // False for any other.
    bool KeepResting(int index, const btPersistentManifold& manifold, const CollisionOwner& owner0,
                     const CollisionOwner& owner1);
    // Adds the event of one pair; an entering collision carries the pair's contact samples.
    static void Report(ContactPhase phase, const Touch& touch, std::span<const Sample> samples,
                       Events& out);

    // What a resting manifold's two owners make of it, as worked out when they were last
    // seen: their pair (or that they make none, or more than one), and where it stood in
    // touching_, a guess checked before use (a resting manifold keeps its place and its pair
    // keeps its place among the touches).
    struct RestingPair {
        enum class Kind { Parts, Nothing, Pair };
        const CollisionOwner* owner0 = nullptr;
        const CollisionOwner* owner1 = nullptr;
        std::uint64_t owners = 0;  // owners_ then
        Kind kind = Kind::Parts;
        Touch touch;
        int at = -1;
    };

    std::vector<Touch> touching_;  // sorted
    // Beside touching_ during a step: kept by a resting manifold, and which one.
    std::vector<int> keptBy_;
    std::vector<RestingPair> resting_;  // by manifold index
    std::uint64_t owners_ = 1;
    Events events_;
    Events pending_;
    // Kept between steps only for their room: a step allocates nothing once they have grown.
    std::vector<Sample> samples_;
    std::vector<Touch> now_;
};

}  // namespace gw
