/*
 * Slides two parts independently, each toward one of its two stored positions. Update runs four
 * key lines through one shared sound, and the movements they call differ only in the part and the
 * position they aim for. The component keeps no progress of its own between frames.
 */
#include "machine/front_lift.h"

#include "machine/hydraulic_keys.h"
#include "machine/slide_joint.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void FrontLift::Update() {
    const Input& input = engine().input();
    AudioSource* sound = soundG ? soundG->audioF.get() : nullptr;
    // The four lines are separate tests, so both sides can move in one frame. As they share the
    // sound, the last line to set the pitch decides it for that frame.
    KeyLine(input, KeyAB_L, KeyFOR_L, sound, [this] { FrontliftupL(); });
    KeyLine(input, KeyAB_L, KeyBAK_L, sound, [this] { FrontliftdowenL(); });
    KeyLine(input, KeyAB_R, KeyFOR_R, sound, [this] { FrontliftupR(); });
    KeyLine(input, KeyAB_R, KeyBAK_R, sound, [this] { FrontliftdowenR(); });
}

void FrontLift::FrontliftupL() {
    StepSlideJoint(targetA_L.get(), forwardPos_L, speed * Time::deltaTime());
}

// The step stays positive on the way down too, since the direction comes from the position given:
// speed 0.5 in a 0.02 s frame passes 0.01 both ways.
void FrontLift::FrontliftdowenL() {
    StepSlideJoint(targetA_L.get(), rearPos_L, speed * Time::deltaTime());
}

void FrontLift::FrontliftupR() {
    StepSlideJoint(targetB_R.get(), forwardPos_R, speed * Time::deltaTime());
}

void FrontLift::FrontliftdowenR() {
    StepSlideJoint(targetB_R.get(), rearPos_R, speed * Time::deltaTime());
}

GW_REGISTER_COMPONENT(FrontLift) {
    t.field("targetA_L", &FrontLift::targetA_L)
        .field("targetB_R", &FrontLift::targetB_R)
        .field("speed", &FrontLift::speed)
        .field("KeyFOR_L", &FrontLift::KeyFOR_L)
        .field("KeyAB_L", &FrontLift::KeyAB_L)
        .field("KeyBAK_L", &FrontLift::KeyBAK_L)
        .field("forwardPos_L", &FrontLift::forwardPos_L)
        .field("rearPos_L", &FrontLift::rearPos_L)
        .field("KeyFOR_R", &FrontLift::KeyFOR_R)
        .field("KeyAB_R", &FrontLift::KeyAB_R)
        .field("KeyBAK_R", &FrontLift::KeyBAK_R)
        .field("forwardPos_R", &FrontLift::forwardPos_R)
        .field("rearPos_R", &FrontLift::rearPos_R)
        .field("soundG", &FrontLift::soundG);
    t.op("FrontliftupL", &FrontLift::FrontliftupL)
        .op("FrontliftdowenL", &FrontLift::FrontliftdowenL)
        .op("FrontliftupR", &FrontLift::FrontliftupR)
        .op("FrontliftdowenR", &FrontLift::FrontliftdowenR);
}

}  // namespace gw
