#include "platform/physics/contact_tracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <utility>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collision_filter.h"

namespace gw {
namespace {

// A touch starts only this close; it lasts while Bullet keeps any contact point (up to its
// breaking distance), so resting objects do not flicker in and out.
constexpr float kTouchSlop = 0.005f;

}  // namespace

// One contact point of a pair, read from its manifold only when an event needs it.
struct ContactTracker::Sample {
    Touch touch;
    const btPersistentManifold* manifold = nullptr;
    int contact = 0;
    int order = 0;      // in the manifolds' own order, which orders an event's points
    bool swap = false;  // the manifold's body 1 carries touch.a

    // The pair of colliders id0 (on owner0) and id1, the lower id first.
    static Sample Of(PhysicsId id0, PhysicsId id1, const CollisionOwner& owner0,
                     const CollisionOwner& owner1) {
        Sample sample;
        sample.swap = id1 < id0;
        sample.touch.a = sample.swap ? id1 : id0;
        sample.touch.b = sample.swap ? id0 : id1;
        sample.touch.trigger = owner0.trigger || owner1.trigger;
        sample.touch.aIsTrigger = sample.swap ? owner1.trigger : owner0.trigger;
        return sample;
    }

    const btManifoldPoint& Point() const { return manifold->getContactPoint(contact); }
    const CollisionOwner* OwnerA() const {
        return OwnerOf(swap ? manifold->getBody1() : manifold->getBody0());
    }
    const CollisionOwner* OwnerB() const {
        return OwnerOf(swap ? manifold->getBody0() : manifold->getBody1());
    }
    ContactPoint Contact() const {
        const btManifoldPoint& p = Point();
        // Bullet's normal points from body 1 towards body 0.
        const btVector3 normal = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
        const btVector3 middle = (p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f;
        return {ToGlm(middle), ToGlm(normal), p.getDistance()};
    }
};

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

void ContactTracker::Events::Append(Events&& more) {
    triggers.insert(triggers.end(), more.triggers.begin(), more.triggers.end());
    collisions.insert(collisions.end(), std::make_move_iterator(more.collisions.begin()),
                      std::make_move_iterator(more.collisions.end()));
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    events_ = std::exchange(pending_, {});

    std::vector<Sample>& samples = samples_;
    samples.clear();
    keptBy_.assign(touching_.size(), -1);
    const int count = dispatcher.getNumManifolds();
    btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
    resting_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = manifolds[i];
        if (manifold->getNumContacts() == 0) continue;
        const CollisionOwner* owner0 = OwnerOf(manifold->getBody0());
        const CollisionOwner* owner1 = OwnerOf(manifold->getBody1());
        if (!owner0 || !owner1) continue;
        if (KeepResting(i, *manifold, *owner0, *owner1)) continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& contact = manifold->getContactPoint(j);
            const PhysicsId id0 = owner0->ColliderAt(contact.m_index0);
            const PhysicsId id1 = owner1->ColliderAt(contact.m_index1);
            if (id0 == kNoPhysicsId || id1 == kNoPhysicsId || id0 == id1) continue;
            Sample& sample = samples.emplace_back(Sample::Of(id0, id1, *owner0, *owner1));
            sample.manifold = manifold;
            sample.contact = j;
            sample.order = static_cast<int>(samples.size());
        }
    }
    // Pairs in order, and each pair's points in the manifolds' order.
    std::sort(samples.begin(), samples.end(), [](const Sample& x, const Sample& y) {
        if (x.touch < y.touch) return true;
        if (y.touch < x.touch) return false;
        return x.order < y.order;
    });

    // Walk the pairs in order beside last step's touches: those passed over have ended.
    Events enters, stays;
    std::vector<Touch>& now = now_;
    now.clear();
    size_t previous = 0;
    // A last step's touch passed over: a resting manifold keeps it, or it has ended.
    const auto passOver = [&] {
        const Touch& touch = touching_[previous];
        if (const int manifold = keptBy_[previous]; manifold >= 0) {
            resting_[static_cast<size_t>(manifold)].at = static_cast<int>(now.size());
            if (touch.trigger) Report(ContactPhase::Stay, touch, {}, stays);
            now.push_back(touch);
        } else {
            Report(ContactPhase::Exit, touch, {}, events_);
        }
        ++previous;
    };
    for (auto begin = samples.begin(); begin != samples.end();) {
        const Touch& touch = begin->touch;
        auto end = std::find_if(begin, samples.end(),
                                [&](const Sample& s) { return s.touch.Key() != touch.Key(); });
        const std::span<const Sample> group(&*begin, static_cast<size_t>(end - begin));
        begin = end;
        while (previous < touching_.size() && touching_[previous] < touch) passOver();
        const bool wasTouching = previous < touching_.size() && !(touch < touching_[previous]);
        const auto close = [&] {
            return std::any_of(group.begin(), group.end(), [](const Sample& s) {
                return s.Point().getDistance() <= kTouchSlop;
            });
        };
        if (!wasTouching && !close()) continue;
        if (wasTouching) {
            ++previous;
        } else {
            Report(ContactPhase::Enter, touch, group, enters);
        }
        if (touch.trigger) Report(ContactPhase::Stay, touch, group, stays);
        now.push_back(touch);
    }
    while (previous < touching_.size()) passOver();
    events_.Append(std::move(enters));
    events_.Append(std::move(stays));
    touching_.swap(now);
}

bool ContactTracker::KeepResting(int index, const btPersistentManifold& manifold,
                                 const CollisionOwner& owner0, const CollisionOwner& owner1) {
    const btCollisionObject* body0 = manifold.getBody0();
    const btCollisionObject* body1 = manifold.getBody1();
    // Both asleep or standing now and through the last step: the step did not touch this
    // manifold, so its pair touches exactly when it touched after the last step. With one
    // collider on each side every point names the same pair.
    if (body0->isActive() || body1->isActive() || !owner0.restedLastStep ||
        !owner1.restedLastStep) {
        return false;
    }
    RestingPair& pair = resting_[static_cast<size_t>(index)];
    if (pair.owners != owners_ || pair.owner0 != &owner0 || pair.owner1 != &owner1) {
        pair = RestingPair{};
        pair.owner0 = &owner0;
        pair.owner1 = &owner1;
        pair.owners = owners_;
        if (owner0.colliders.size() == 1 && owner1.colliders.size() == 1) {
            const PhysicsId id0 = owner0.colliders.front();
            const PhysicsId id1 = owner1.colliders.front();
            const bool named = id0 != kNoPhysicsId && id1 != kNoPhysicsId && id0 != id1;
            pair.kind = named ? RestingPair::Kind::Pair : RestingPair::Kind::Nothing;
            if (named) pair.touch = Sample::Of(id0, id1, owner0, owner1).touch;
        }
    }
    if (pair.kind != RestingPair::Kind::Pair) return pair.kind == RestingPair::Kind::Nothing;
    // It never starts a touch: it keeps one that it finds among the last step's.
    const Touch& touch = pair.touch;
    int& at = pair.at;
    const auto same = [&](int i) {
        return i >= 0 && static_cast<size_t>(i) < touching_.size() &&
               touching_[static_cast<size_t>(i)].Key() == touch.Key();
    };
    if (!same(at)) {
        at = static_cast<int>(std::lower_bound(touching_.begin(), touching_.end(), touch) -
                              touching_.begin());
    }
    if (same(at)) keptBy_[static_cast<size_t>(at)] = index;
    return true;
}

void ContactTracker::Drop(PhysicsId collider) {
    auto involved = [collider](const Touch& t) { return t.a == collider || t.b == collider; };
    for (const Touch& touch : touching_) {
        if (involved(touch)) Report(ContactPhase::Exit, touch, {}, pending_);
    }
    std::erase_if(touching_, involved);
}

void ContactTracker::Report(ContactPhase phase, const Touch& touch, std::span<const Sample> samples,
                            Events& out) {
    if (touch.trigger) {
        const bool aIsTrigger = touch.aIsTrigger;
        out.triggers.push_back(
            {phase, aIsTrigger ? touch.a : touch.b, aIsTrigger ? touch.b : touch.a});
        return;
    }
    CollisionEvent event;
    event.phase = phase;
    event.collider = touch.a;
    event.other = touch.b;
    if (phase == ContactPhase::Enter && !samples.empty()) {
        glm::vec3 centre(0.0f);
        for (const Sample& s : samples) {
            event.points.push_back(s.Contact());
            centre += event.points.back().point;
        }
        centre /= static_cast<float>(samples.size());
        const Sample& first = samples.front();
        event.relativeVelocity =
            first.OwnerA()->VelocityAt(centre) - first.OwnerB()->VelocityAt(centre);
    }
    out.collisions.push_back(std::move(event));
}

}  // namespace gw
