/*
 * Turns one joint forward or back by a step per call, from keys or from a caller. Start loads the
 * angles that both movements then share through myRotation, and LateUpdate aims the ram once the
 * key steps are done.
 */
#include "machine/front_bucket.h"

#include "machine/hydraulic_keys.h"
#include "machine/turning_joint.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void FrontBucket::Start() {
    if (target) myRotation = target->localEulerAngles();
}

void FrontBucket::Update() {
    const Input& input = engine().input();
    // Without a linked rear arm the sound is null; SetPitch skips it and the steps are still made.
    AudioSource* sound = soundT ? soundT->audioF.get() : nullptr;
    KeyLine(input, KeyAB, KeyFOR, sound, [this] { Frontbucketfor(); });
    // Tested after the forward line, not instead of it: if the forward key comes up while this
    // pair is held, the working pitch replaces the rest pitch in the same frame.
    KeyLine(input, KeyAB, KeyBAK, sound, [this] { Frontbucketrea(); });
}

void FrontBucket::LateUpdate() {
    pair_.Aim(Pis1T.get(), Pis2T.get());
}

void FrontBucket::Frontbucketfor() {
    StepTurningJoint(target.get(), myRotation, myRotAxis, speed * Time::deltaTime(), minValue,
                     maxValue);
}

// Only the sign differs from the forward step: speed 40 in a 0.02 s frame passes -0.8.
void FrontBucket::Frontbucketrea() {
    StepTurningJoint(target.get(), myRotation, myRotAxis, -speed * Time::deltaTime(), minValue,
                     maxValue);
}

GW_REGISTER_COMPONENT(FrontBucket) {
    t.field("Pis1T", &FrontBucket::Pis1T)
        .field("Pis2T", &FrontBucket::Pis2T)
        .field("KeyFOR", &FrontBucket::KeyFOR)
        .field("KeyAB", &FrontBucket::KeyAB)
        .field("KeyBAK", &FrontBucket::KeyBAK)
        .field("speed", &FrontBucket::speed)
        .field("minValue", &FrontBucket::minValue)
        .field("maxValue", &FrontBucket::maxValue)
        .field("myRotation", &FrontBucket::myRotation)
        .field("target", &FrontBucket::target)
        .field("myRotAxis", &FrontBucket::myRotAxis)
        .field("soundT", &FrontBucket::soundT);
    t.op("Frontbucketfor", &FrontBucket::Frontbucketfor)
        .op("Frontbucketrea", &FrontBucket::Frontbucketrea);
}

}  // namespace gw
