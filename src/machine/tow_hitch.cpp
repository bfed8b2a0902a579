/*
 * Couples and uncouples a trailer through a ball joint on the same object. A key press in Update
 * leads to ToggleHitch, which calls Hitch or Release according to what hitched() reports. No
 * separate flag records the state: it is read from the joint each time, so a joint that breaks by
 * itself is noticed at the next query.
 */
#include "machine/tow_hitch.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/physics/ball_joint.h"
#include "platform/physics/rigidbody.h"

namespace gw {

BallJoint* TowHitch::Joint() const {
    return gameObject().GetComponent<BallJoint>();
}

GameObject* TowHitch::hitched() const {
    const BallJoint* joint = Joint();
    // What the joint holds after the last physics step: a joint that broke, or whose
    // trailer went or was switched off, holds nothing.
    if (!joint || !joint->enabled() || !joint->connected()) return nullptr;
    return joint->connectedBody.get();
}

GameObject* TowHitch::NearestTrailerInReach() const {
    const Rigidbody* own = gameObject().GetComponentInParent<Rigidbody>();
    const glm::vec3 point = transform().position();
    GameObject* nearest = nullptr;
    // Starting from reach lets one variable serve as both limit and best so far. With a reach of
    // 1.2, a trailer at 1.5 is refused, one at 1.0 is taken, and one at 0.8 then replaces it. Of
    // two at equal distance the later one wins.
    float nearestDistance = reach;
    for (GameObject* trailer : engine().FindGameObjectsWithTag("Trailer")) {
        if (!trailer->activeInHierarchy()) continue;
        const Rigidbody* body = trailer->GetComponent<Rigidbody>();
        if (!body || body == own || body->isKinematic) continue;
        const Transform* eye = trailer->transform().Find(eyeName);
        // A trailer without a child of that name is measured from its own origin.
        const glm::vec3 at = eye ? eye->position() : trailer->transform().position();
        const float distance = glm::distance(point, at);
        if (distance <= nearestDistance) {
            nearest = trailer;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void TowHitch::Hitch() {
    BallJoint* joint = Joint();
    if (!joint || hitched()) return;
    GameObject* trailer = NearestTrailerInReach();
    if (!trailer) return;
    joint->Connect(trailer);
    joint->SetEnabled(true);
    Log::Info("TowHitch: " + trailer->path() + " hitched");
}

void TowHitch::Release() {
    BallJoint* joint = Joint();
    // The test is on enabled() rather than hitched(), so a joint that broke or lost its trailer
    // can still be cleared here.
    if (!joint || !joint->enabled()) return;
    joint->Release();
    // A disabled joint stays apart: an enabled one without a trailer would hold to the world.
    joint->SetEnabled(false);
    joint->connectedBody = nullptr;
    Log::Info("TowHitch: let go");
}

void TowHitch::ToggleHitch() {
    // After this clean-up hitched() is null, so the same press goes on to look for a new trailer.
    if (BallJoint* joint = Joint(); joint && joint->enabled() && !hitched()) {
        Release();  // broke or lost its trailer: tidy up first
    }
    if (hitched()) {
        Release();
    } else {
        Hitch();
    }
}

void TowHitch::Update() {
    const Input& input = engine().input();
    if (input.GetKeyDown(hitchKey) || input.GetKeyDown(padKey)) ToggleHitch();
}

GW_REGISTER_COMPONENT(TowHitch) {
    t.field("reach", &TowHitch::reach)
        .field("eyeName", &TowHitch::eyeName)
        .field("hitchKey", &TowHitch::hitchKey)
        .field("padKey", &TowHitch::padKey);
    t.op("ToggleHitch", &TowHitch::ToggleHitch)
        .op("Hitch", &TowHitch::Hitch)
        .op("Release", &TowHitch::Release);
}

}  // namespace gw
