// PhysicsSystem: passing the step's touches on to the components of both objects.

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace gw {
namespace {

// The object a contact names: the other collider's body when it has one, as with a machine
// whose chassis box sits on a child object.
GameObject& ContactObject(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

Collision MakeCollision(Collider& other, const CollisionEvent* seen) {
    Collision collision;
    collision.collider = &other;
    collision.gameObject = &ContactObject(other);
    if (seen) {
        for (const ContactPoint& point : seen->points) {
            collision.contacts.push_back({point.point, point.normal});
        }
        collision.relativeVelocity = seen->relativeVelocity;
    }
    return collision;
}

void Call(Component& component, ContactPhase phase, Collider& other, const Collision* collision) {
    if (!collision) {
        switch (phase) {
            case ContactPhase::Enter:
                component.OnTriggerEnter(other);
                break;
            case ContactPhase::Stay:
                component.OnTriggerStay(other);
                break;
            case ContactPhase::Exit:
                component.OnTriggerExit(other);
                break;
        }
        return;
    }
    if (phase == ContactPhase::Enter) component.OnCollisionEnter(*collision);
    if (phase == ContactPhase::Exit) component.OnCollisionExit(*collision);
}

}  // namespace

void PhysicsSystem::DeliverTouches() {
    // The world's lists stay as they are until its next step, whatever the callbacks do.
    const std::vector<TriggerEvent>& triggers = world_.TriggerEvents();
    const std::vector<CollisionEvent>& collisions = world_.CollisionEvents();
    touches_.BeginStep(triggers, collisions);
    for (const TriggerEvent& e : triggers) Pass(e.phase, {e.trigger, e.other, true}, nullptr);
    for (const CollisionEvent& e : collisions) Pass(e.phase, {e.collider, e.other, false}, &e);
}

void PhysicsSystem::Pass(ContactPhase phase, const ColliderTouch& touch,
                         const CollisionEvent* collision) {
    // A collider that left since the step has ended its touches already; one whose object
    // is going at the frame's end ends them when it goes.
    Collider* a = ColliderOf(touch.a);
    Collider* b = ColliderOf(touch.b);
    if (!a || !b || a->gameObject().isBeingDestroyed() || b->gameObject().isBeingDestroyed()) {
        return;
    }
    if (!touches_.Accept(phase, touch)) return;
    TellBoth(phase, *a, *b, touch.trigger, phase == ContactPhase::Enter ? collision : nullptr);
}

void PhysicsSystem::TellBoth(ContactPhase phase, Collider& a, Collider& b, bool trigger,
                             const CollisionEvent* seen) {
    // Both stay in memory whatever the callbacks do: destroying waits for the frame's end.
    Tell(phase, a, b, trigger, seen);
    const CollisionEvent mirrored = seen ? seen->Mirrored() : CollisionEvent{};
    Tell(phase, b, a, trigger, seen ? &mirrored : nullptr);
}

void PhysicsSystem::Tell(ContactPhase phase, Collider& self, Collider& other, bool trigger,
                         const CollisionEvent* seen) {
    const Collision collision = trigger ? Collision{} : MakeCollision(other, seen);
    const Collision* contact = trigger ? nullptr : &collision;
    // The collider's own object hears it, and so does its body's object.
    Handle<GameObject> receivers[] = {&self.gameObject(), &ContactObject(self)};
    if (receivers[1] == receivers[0]) receivers[1].reset();
    for (const Handle<GameObject>& receiver : receivers) {
        GameObject* object = receiver.get();
        if (!object || !object->activeInHierarchy() || object->isBeingDestroyed()) continue;
        engine_.ForEachAwakeComponent(
            *object, [&](Component& component) { Call(component, phase, other, contact); });
    }
}

}  // namespace gw
