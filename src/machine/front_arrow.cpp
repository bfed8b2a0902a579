/*
 * Keeps three sets of Euler angles as the working state of the loader arm and writes them to the
 * parts in Update. The stick's steps run first, then the limits are put in order, then the key
 * steps; the writes come last so that they carry both. Every step goes through PlateStep or
 * ArmStep, which test the range and set the working pitch. LateUpdate aims the rams afterwards,
 * when the angles have been written.
 */
#include "machine/front_arrow.h"

#include <cmath>
#include <utility>

#include "machine/hydraulic_keys.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/ui/joystick.h"

namespace gw {
namespace {

// A stick must lean past this share of its reach to ask for a move.
constexpr float kStickThreshold = 0.3f;

// Inclusive at both ends; a NaN or infinite step never fits.
bool Within(float value, float step, float low, float high) {
    // The whole step is refused, not shortened: at 28 with a limit of 30, a step of 3 leaves the
    // value at 28.
    const float next = value + step;
    return std::isfinite(step) && next >= low && next <= high;
}

// With the limits the wrong way round, no value could pass both tests in Within and every step
// would be refused.
void Order(float& low, float& high) {
    if (low > high) std::swap(low, high);
}

}  // namespace

void FrontArrow::Start() {
    // Only the linked part starts from its pose in the scene; armRot and plateRot keep their field
    // values, and the first Update writes those over the poses of the arm and the plate.
    if (Det) DetRot = Det->localEulerAngles();
    audioF = GetComponent<AudioSource>();
}

void FrontArrow::Update() {
    const Joystick* stick = Joystick::Find("dozer");
    const float h = stick ? stick->Horizontal() : 0.0f;
    const float v = stick ? stick->Vertical() : 0.0f;
    // The stick decides the requests every frame, over whatever a button set.
    pressing = h > kStickThreshold;
    presiki = h < -kStickThreshold;
    kova = v < -kStickThreshold;
    kovaa = v > kStickThreshold;
    // The two flags of one axis exclude each other, but a diagonal lean moves the plate and the
    // arm in the same frame.
    if (pressing) indir();
    if (presiki) kaldir();
    if (kova) kovaindir();
    if (kovaa) kovakaldir();
    Order(minArmAngle, maxArmAngle);
    Order(minPlateAngle, maxPlateAngle);
    Order(minDetAngle, maxDetAngle);
    KeyboardSteps();
    armWritten_.Write(arm.get(), armRot);
    plateWritten_.Write(plate.get(), plateRot);
    detWritten_.Write(Det.get(), DetRot);
}

void FrontArrow::KeyboardSteps() {
    const Input& input = engine().input();
    const float armStep = armSpeed * Time::deltaTime();
    // The fit is tested here as well as in ArmStep so that, with all three keys held, a refused
    // forward step falls through to the backward one.
    if (HeldTogether(input, KeyAB1, KeyFOR1) && ArmStepFits(armStep))
        kovaindir();
    else if (HeldTogether(input, KeyAB1, KeyBAK1))
        kovakaldir();
    const float plateStep = plateSpeed * Time::deltaTime();
    if (HeldTogether(input, KeyAB2, KeyFOR2) &&
        Within(plateRot.x, plateStep, minPlateAngle, maxPlateAngle))
        indir();
    else if (HeldTogether(input, KeyAB2, KeyBAK2))
        kaldir();
    for (KeyCode key : {KeyFOR1, KeyBAK1, KeyFOR2, KeyBAK2}) {
        // Both groups share one source, so a single key-up is enough. If the other group is still
        // working, its next step sets the working pitch again.
        if (input.GetKeyUp(key)) {
            SetPitch(audioF.get(), kRestPitch);
            break;
        }
    }
}

void FrontArrow::Written::Write(Transform* part, glm::vec3 angles) {
    if (!part) return;
    // The same angles on an untouched part would give the same rotation again.
    if (part == to && angles == this->angles && part->localRotation() == rotation) return;
    part->SetLocalEulerAngles(angles);
    to = part;
    this->angles = angles;
    // Read back from the part, so the next comparison is with what the part really holds; a
    // difference then means something else turned it, and the angles are written again.
    rotation = part->localRotation();
}

void FrontArrow::LateUpdate() {
    pairT_.Aim(Pis1T.get(), Pis2T.get());
    pairJ_.Aim(Pis1J.get(), Pis2J.get());
    pairH_.Aim(Pis1H.get(), Pis2H.get());
    pairK_.Aim(Pis1K.get(), Pis2K.get());
    pairC_.Aim(Pis1C.get(), Pis2C.get());
}

void FrontArrow::indir() {
    PlateStep(plateSpeed * Time::deltaTime());
}

void FrontArrow::kaldir() {
    PlateStep(-plateSpeed * Time::deltaTime());
}

void FrontArrow::kovaindir() {
    ArmStep(armSpeed * Time::deltaTime());
}

void FrontArrow::kovakaldir() {
    ArmStep(-armSpeed * Time::deltaTime());
}

void FrontArrow::OnValueChanged(float value) {
    // The value acts as a speed in place of plateSpeed: 30 in a 0.02 s frame gives a step of -0.6
    // degrees, the direction of kaldir.
    PlateStep(-Time::deltaTime() * value);
}

void FrontArrow::PlateStep(float step) {
    if (!Within(plateRot.x, step, minPlateAngle, maxPlateAngle)) return;
    plateRot.x += step;
    SetPitch(audioF.get(), kWorkingPitch);
}

bool FrontArrow::ArmStepFits(float step) const {
    return Within(armRot.x, step, minArmAngle, maxArmAngle);
}

// With armSpeed 20 and a 0.02 s frame, kovaindir steps by 0.4: the arm goes from 10 to 10.4, the
// plate from 5 to 4.6 and the linked part from 0 to -0.4. Only the arm's range decides, and a
// refused step changes none of the three.
void FrontArrow::ArmStep(float step) {
    if (!ArmStepFits(step)) return;
    // The plate and the linked part turn back unchecked, keeping their attitude.
    armRot.x += step;
    plateRot.x -= step;
    DetRot.x -= step;
    SetPitch(audioF.get(), kWorkingPitch);
}

GW_REGISTER_COMPONENT(FrontArrow) {
    t.field("KeyFOR1", &FrontArrow::KeyFOR1)
        .field("KeyAB1", &FrontArrow::KeyAB1)
        .field("KeyBAK1", &FrontArrow::KeyBAK1)
        .field("KeyFOR2", &FrontArrow::KeyFOR2)
        .field("KeyAB2", &FrontArrow::KeyAB2)
        .field("KeyBAK2", &FrontArrow::KeyBAK2)
        .field("Det", &FrontArrow::Det)
        .field("arm", &FrontArrow::arm)
        .field("plate", &FrontArrow::plate)
        .field("armRot", &FrontArrow::armRot)
        .field("plateRot", &FrontArrow::plateRot)
        .field("DetRot", &FrontArrow::DetRot)
        .field("DetSpeed", &FrontArrow::DetSpeed)
        .field("armSpeed", &FrontArrow::armSpeed)
        .field("plateSpeed", &FrontArrow::plateSpeed)
        .field("minArmAngle", &FrontArrow::minArmAngle)
        .field("maxArmAngle", &FrontArrow::maxArmAngle)
        .field("minDetAngle", &FrontArrow::minDetAngle)
        .field("maxDetAngle", &FrontArrow::maxDetAngle)
        .field("minPlateAngle", &FrontArrow::minPlateAngle)
        .field("maxPlateAngle", &FrontArrow::maxPlateAngle)
        .field("Pis1T", &FrontArrow::Pis1T)
        .field("Pis2T", &FrontArrow::Pis2T)
        .field("Pis1J", &FrontArrow::Pis1J)
        .field("Pis2J", &FrontArrow::Pis2J)
        .field("Pis1K", &FrontArrow::Pis1K)
        .field("Pis2K", &FrontArrow::Pis2K)
        .field("Pis1H", &FrontArrow::Pis1H)
        .field("Pis2H", &FrontArrow::Pis2H)
        .field("Pis1C", &FrontArrow::Pis1C)
        .field("Pis2C", &FrontArrow::Pis2C)
        .field("audioF", &FrontArrow::audioF)
        .field("pressing", &FrontArrow::pressing)
        .field("presiki", &FrontArrow::presiki)
        .field("kova", &FrontArrow::kova)
        .field("kovaa", &FrontArrow::kovaa)
        .field("sliderbir", &FrontArrow::sliderbir);
    // The first four operations make one frame's step at a call, so a caller that wants steady
    // motion must repeat them.
    t.op("indir", &FrontArrow::indir)
        .op("kaldir", &FrontArrow::kaldir)
        .op("kovaindir", &FrontArrow::kovaindir)
        .op("kovakaldir", &FrontArrow::kovakaldir)
        .op("OnValueChanged", &FrontArrow::OnValueChanged)
        .op("indirbuton", &FrontArrow::indirbuton)
        .op("indirbutondur", &FrontArrow::indirbutondur)
        .op("kaldirbuton", &FrontArrow::kaldirbuton)
        .op("kaldirbutondur", &FrontArrow::kaldirbutondur)
        .op("butononkovakaldir", &FrontArrow::butononkovakaldir)
        .op("butononkovakaldirdur", &FrontArrow::butononkovakaldirdur)
        .op("butononkovaindir", &FrontArrow::butononkovaindir)
        .op("butononkovaindirdur", &FrontArrow::butononkovaindirdur);
}

}  // namespace gw
