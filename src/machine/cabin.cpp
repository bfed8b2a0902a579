/*
 * Keeps a target rotation for four hinged parts and eases the parts toward it. Start takes the
 * present poses as closed, so it must run before the first toggle. A toggle changes only the
 * target and its open flag; the movement comes from Swing, which Update calls after reading the
 * keys, so a press begins to show in the same frame.
 */
#include "machine/cabin.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {
namespace {

constexpr float kDoorVolume = 0.7f;

// A part that is not set gets the identity rotation, which leaves its toggle a valid target to
// turn.
glm::quat ClosedPose(const Handle<Transform>& part) {
    return part ? part->localRotation() : glm::quat(1, 0, 0, 0);
}

}  // namespace

void Cabin::Start() {
    tRotationLeft_Door = ClosedPose(Door_Left);
    tRotationRight_Door = ClosedPose(Door_Right);
    tRotationLeft_Window = ClosedPose(Window_Left);
    tRotationRight_Window = ClosedPose(Window_Right);
    sound_Door = GetComponent<AudioSource>();
}

void Cabin::Update() {
    const Input& input = engine().input();
    if (input.GetKeyDown(keyLeftDoor)) ToggleLeftDoor();
    if (input.GetKeyDown(keyRightDoor)) ToggleRightDoor();
    if (input.GetKeyDown(keyLeftWindow)) ToggleLeftWindow();
    if (input.GetKeyDown(keyRightWindow)) ToggleRightWindow();
    // With smooth 0.3 and a 0.02 s frame, t is 0.06: a part covers 6% of what is left, fast at
    // first and slower near the end. The clamp keeps a long frame from overshooting.
    const float t = std::clamp(smooth * 10.0f * Time::deltaTime(), 0.0f, 1.0f);
    Swing(Door_Right, tRotationRight_Door, t);
    Swing(Door_Left, tRotationLeft_Door, t);
    Swing(Window_Right, tRotationRight_Window, t);
    Swing(Window_Left, tRotationLeft_Window, t);
}

void Cabin::Toggle(glm::quat& target, bool& opens, float angle) {
    // About the part's own vertical axis: the turn follows the target.
    const float degrees = opens ? angle : -angle;
    // The angle is applied to the target and not to the current pose, so a press in mid-swing
    // loses nothing: with 70, two quick presses turn it by +70 and -70, back to the closed pose.
    target = target * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    opens = !opens;
    if (sound_Door && doorS) sound_Door->PlayOneShot(doorS, kDoorVolume);
}

void Cabin::Swing(const Handle<Transform>& part, glm::quat target, float t) const {
    if (!part || part->localRotation() == target) return;  // at rest where it should be
    // Written as a negation so that a NaN t also goes straight to the target.
    if (!(t < 1.0f)) {
        part->SetLocalRotation(target);
        return;
    }
    const glm::quat from = part->localRotation();
    // The same turn has two signs; the near one swings the short way.
    if (glm::dot(from, target) < 0) target = -target;
    // A blend of two different unit quaternions is shorter than unit length; normalizing makes it
    // a rotation again.
    part->SetLocalRotation(glm::normalize(from * (1.0f - t) + target * t));
}

GW_REGISTER_COMPONENT(Cabin) {
    t.field("Door_Left", &Cabin::Door_Left)
        .field("keyLeftDoor", &Cabin::keyLeftDoor)
        .field("angelFB_LeftDoor", &Cabin::angelFB_LeftDoor)
        .field("smooth", &Cabin::smooth)
        .field("tRotationLeft_Door", &Cabin::tRotationLeft_Door)
        .field("a", &Cabin::a)
        .field("Door_Right", &Cabin::Door_Right)
        .field("keyRightDoor", &Cabin::keyRightDoor)
        .field("angelFB_RightDoor", &Cabin::angelFB_RightDoor)
        .field("tRotationRight_Door", &Cabin::tRotationRight_Door)
        .field("b", &Cabin::b)
        .field("Window_Left", &Cabin::Window_Left)
        .field("keyLeftWindow", &Cabin::keyLeftWindow)
        .field("angelFB_LeftWindow", &Cabin::angelFB_LeftWindow)
        .field("tRotationLeft_Window", &Cabin::tRotationLeft_Window)
        .field("c", &Cabin::c)
        .field("Window_Right", &Cabin::Window_Right)
        .field("keyRightWindow", &Cabin::keyRightWindow)
        .field("angelFB_RightWindow", &Cabin::angelFB_RightWindow)
        .field("tRotationRight_Window", &Cabin::tRotationRight_Window)
        .field("d", &Cabin::d)
        .field("sound_Door", &Cabin::sound_Door)
        .field("doorS", &Cabin::doorS);
    t.op("ToggleLeftDoor", &Cabin::ToggleLeftDoor)
        .op("ToggleRightDoor", &Cabin::ToggleRightDoor)
        .op("ToggleLeftWindow", &Cabin::ToggleLeftWindow)
        .op("ToggleRightWindow", &Cabin::ToggleRightWindow);
}

}  // namespace gw
