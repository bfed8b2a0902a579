/*
 * Trigger callbacks keep a list of the colliders touching the hook, and a grab walks that list for
 * the first one whose body may be lifted. Grab ties that body to the joint and switches the joint
 * on; Release undoes both. Whether something hangs is read from the joint's enabled flag and the
 * held handle together. Update drops a lost load before it reads the key, so a press in that same
 * frame can already grab anew.
 */
#include "machine/crane_hook.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace gw {

void CraneHook::Start() {
    // Nothing hangs on the hook yet: the grip waits, switched off, for the first grab.
    if (Joint* joint = grip.get(); joint && !held_) joint->SetEnabled(false);
}

void CraneHook::Update() {
    // A load destroyed, switched off, without its body or torn off is no longer on the hook.
    const GameObject* load = held_.get();
    const Joint* joint = grip.get();
    // Asks the joint, not held_: a destroyed load reads as null here while the joint is still on,
    // and that case must reach Release too.
    if (joint && joint->enabled() &&
        (!load || !load->activeInHierarchy() || !load->GetComponent<Rigidbody>() ||
         joint->broken())) {
        Release();
    }
    if (engine().input().GetKeyDown(KeyHook)) Hook();
}

void CraneHook::OnDisable() {
    touching_.clear();
}

void CraneHook::OnTriggerEnter(Collider& other) {
    touching_.emplace_back(&other);
}

void CraneHook::OnTriggerExit(Collider& other) {
    // An entry whose collider is gone matches as well, so each exit also sweeps out dead handles.
    auto same = [&](const Handle<Collider>& c) { return c.get() == &other || !c; };
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(), same), touching_.end());
}

void CraneHook::Hook() {
    if (held()) {
        Release();
    } else {
        Grab();
    }
}

Rigidbody* CraneHook::Grabbable(const Collider& collider) const {
    if (collider.isTrigger || !collider.isActiveAndEnabled()) return nullptr;
    Rigidbody* body = collider.attachedRigidbody();
    // The ground, a wall, a building: nothing to lift. A kinematic body goes its own way.
    if (!body || body->isKinematic || !body->isActiveAndEnabled()) return nullptr;
    if (const GameObject* crane = machine.get()) {
        if (body->transform().IsChildOf(crane->transform())) return nullptr;
    }
    if (body->transform().IsChildOf(transform())) return nullptr;  // the hook's own body
    return body;
}

void CraneHook::Grab() {
    Joint* joint = grip.get();
    if (!joint || held()) return;
    // The oldest touch that qualifies wins: with a wall, a pallet and a crate touched in that
    // order, the wall has no body to lift, the pallet is taken and the crate is never looked at.
    for (const Handle<Collider>& touched : touching_) {
        const Collider* collider = touched.get();
        Rigidbody* body = collider ? Grabbable(*collider) : nullptr;
        if (!body) continue;
        held_ = &body->gameObject();
        // The body goes in before the joint is switched on, as an enabled joint without one would
        // hold the hook to the world. Release goes the other way round for the same reason.
        joint->connectedBody = held_;
        joint->SetEnabled(true);
        Log::Info("CraneHook: " + gameObject().path() + " took " + held_->path());
        return;
    }
}

void CraneHook::Release() {
    Joint* joint = grip.get();
    if (!joint) return;
    if (held_) Log::Info("CraneHook: " + gameObject().path() + " let go of " + held_->path());
    joint->SetEnabled(false);
    joint->connectedBody.reset();
    held_.reset();
}

// With the joint switched off the hook counts as empty whatever held_ says, so the next Hook grabs
// instead of releasing.
GameObject* CraneHook::held() const {
    const Joint* joint = grip.get();
    return joint && joint->enabled() ? held_.get() : nullptr;
}

GW_REGISTER_COMPONENT(CraneHook) {
    t.field("grip", &CraneHook::grip)
        .field("machine", &CraneHook::machine)
        .field("KeyHook", &CraneHook::KeyHook);
    t.op("Hook", &CraneHook::Hook).op("Grab", &CraneHook::Grab).op("Release", &CraneHook::Release);
}

}  // namespace gw
