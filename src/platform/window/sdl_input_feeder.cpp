/*
 * Translates SDL events into calls on the engine's Input. The public Feed sorts events by type;
 * keys, pad buttons and triggers then go through Hold, which tracks who holds each control and
 * passes on just the changes between held and free. Touches, sticks, wheel and motion go to Input
 * more directly, with positions converted by the latest screen_, so SetScreen has to come before
 * the events it should apply to. What is held is remembered here, which lets ReleaseAll and
 * ReleaseDevice let go of it without waiting for SDL's own release events.
 */
#include "platform/window/sdl_input_feeder.h"

namespace gw {
namespace {

// FreeFingerId starts counting one above this, so a real finger never shares the mouse's id.
constexpr int kMouseFinger = 0;

// Settles what Feed returns, blocked or not. A type handled in Feed's switch must be listed here
// too, or its case is never reached.
bool IsInputEvent(Uint32 type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_SENSORUPDATE:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool SdlInputFeeder::Feed(const SDL_Event& event) {
    if (!IsInputEvent(event.type)) return false;
    // A pad unplugged behind an ad must still be forgotten.
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        ReleaseDevice(event.cdevice.which);
        return true;
    }
    // Releases are swallowed here as well as presses, which is why SetBlocked lets go of
    // everything when a block begins.
    if (blocked_) return true;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press.
            if (!event.key.repeat) {
                Hold(KeyFromScancode(event.key.keysym.scancode),
                     {kKeyboard, event.key.keysym.scancode}, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            FeedMouseButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            FeedMouseMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            // SDL may copy touches as mouse events; the touch events themselves count.
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                input_.AddScroll(ScrollFromWheel(event.wheel.preciseY,
                                                 event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FeedFinger(event.tfinger, event.type);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Hold(PadFromControllerButton(
                     static_cast<SDL_GameControllerButton>(event.cbutton.button)),
                 {event.cbutton.which, event.cbutton.button},
                 event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            FeedControllerAxis(event.caxis);
            break;
        case SDL_SENSORUPDATE:
            input_.SetAcceleration(AccelerationFromSensor(event.sensor.data));
            break;
    }
    return true;
}

void SdlInputFeeder::FeedMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    mousePosition_ = screen_.FromWindowPoint({button.x, button.y});
    input_.SetMousePosition(mousePosition_);
    const bool down = button.state == SDL_PRESSED;
    // Only changes count. If ReleaseAll already lifted the finger while the button was down, the
    // real release finds mouseDown_ false and sends no second TouchUp.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    if (down)
        input_.TouchDown(kMouseFinger, mousePosition_);
    else
        input_.TouchUp(kMouseFinger, mousePosition_);
}

void SdlInputFeeder::FeedMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    mousePosition_ = screen_.FromWindowPoint({motion.x, motion.y});
    input_.SetMousePosition(mousePosition_);
    const glm::vec2 axes = MouseAxesFromMotion({motion.xrel, motion.yrel});
    input_.AddMouseDelta(axes.x, axes.y);
    if (mouseDown_) input_.TouchMove(kMouseFinger, mousePosition_);
}

void SdlInputFeeder::FeedFinger(const SDL_TouchFingerEvent& event, Uint32 type) {
    // SDL can also present the mouse as a touch; the mouse already plays as finger 0, so counting
    // it here would press twice.
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    const glm::vec2 position = screen_.FromWindowShare({event.x, event.y});
    const auto key = std::pair{event.touchId, event.fingerId};
    auto found = fingers_.find(key);
    if (type == SDL_FINGERDOWN) {
        // A second down for a finger already known keeps its id.
        if (found == fingers_.end()) found = fingers_.emplace(key, Finger{FreeFingerId()}).first;
        found->second.position = position;
        input_.TouchDown(found->second.id, position);
        return;
    }
    // A finger forgotten by ReleaseAll stays ignored, its moves and its lift included, until it
    // touches down again.
    if (found == fingers_.end()) return;
    Finger& finger = found->second;
    finger.position = position;
    if (type == SDL_FINGERUP) {
        input_.TouchUp(finger.id, position);
        fingers_.erase(found);
        return;
    }
    // Phone engines report the first finger's drag as mouse motion; the cameras orbit by it.
    if (IsFirstFinger(finger.id)) {
        // dx and dy are shares of the window, so they are scaled to points first: 0.1 across an
        // 800-point window is 80 points, the unit mouse motion arrives in.
        const glm::vec2 axes =
            MouseAxesFromMotion(glm::vec2(event.dx, event.dy) * glm::vec2(screen_.window));
        input_.AddMouseDelta(axes.x, axes.y);
    }
    input_.TouchMove(finger.id, position);
}

// Ids are reused from the bottom: with 1 and 3 in use the next finger gets 2.
int SdlInputFeeder::FreeFingerId() const {
    for (int id = kMouseFinger + 1;; ++id) {
        if (!IsFingerIdUsed(id)) return id;
    }
}

bool SdlInputFeeder::IsFingerIdUsed(int id) const {
    for (const auto& [key, finger] : fingers_) {
        if (finger.id == id) return true;
    }
    return false;
}

// First means the lowest id now down, not the earliest to land. If 1 lifts while 2 stays, 2 takes
// over the drag; a new finger then gets id 1 and takes it back.
bool SdlInputFeeder::IsFirstFinger(int id) const {
    for (const auto& [key, finger] : fingers_) {
        if (finger.id < id) return false;
    }
    return true;
}

void SdlInputFeeder::FeedControllerAxis(const SDL_ControllerAxisEvent& event) {
    // Each event carries a single axis, so the pad's other readings are kept here; a pad not seen
    // before starts with all of them at zero.
    Pad& pad = pads_[event.which];
    const auto axis = static_cast<SDL_GameControllerAxis>(event.axis);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
            (axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.x : pad.y) = event.value;
            // With several pads the last one moved drives the axes, and ReleaseDevice centres them
            // only if that pad is the one removed.
            stickOwner_ = event.which;
            SetStick(StickAxes(pad.x, pad.y));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            (axis == SDL_CONTROLLER_AXIS_RIGHTX ? pad.rx : pad.ry) = event.value;
            rightStickOwner_ = event.which;
            SetRightStick(StickAxes(pad.rx, pad.ry));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            bool& held =
                axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? pad.leftTrigger : pad.rightTrigger;
            const bool now = TriggerHeld(held, ControllerAxisValue(event.value));
            if (now == held) break;
            held = now;
            // The offset keeps trigger and button holders of one pad apart: the left trigger is
            // axis 4, stored as 1004, while button 4 stays 4.
            Hold(PadFromControllerTrigger(axis), {event.which, kTriggerControl + axis}, now);
            break;
        }
        default:
            break;
    }
}

void SdlInputFeeder::SetStick(glm::vec2 axes) {
    input_.SetAnalogAxis("Horizontal", axes.x);
    input_.SetAnalogAxis("Vertical", axes.y);
}

void SdlInputFeeder::SetRightStick(glm::vec2 axes) {
    input_.SetAnalogAxis("Right Horizontal", axes.x);
    input_.SetAnalogAxis("Right Vertical", axes.y);
}

// If two pads press A, the first press reports it held and the second changes nothing; the first
// release leaves one holder, and the second reports it released. Holders form a set, so a repeated
// press by the same one counts once, and a release without a press reports nothing.
void SdlInputFeeder::Hold(Control control, Holder holder, bool down) {
    if (control == Control{KeyCode::None} || control == Control{PadButton::None}) return;
    std::set<Holder>& holders = holders_[control];
    const bool wasHeld = !holders.empty();
    if (down)
        holders.insert(holder);
    else
        holders.erase(holder);
    const bool held = !holders.empty();
    if (held != wasHeld) Feed(control, held);
    // The lookup above creates an entry even for a stray release. Removing empty ones keeps
    // holders_ to controls really held, which ReleaseAll and ReleaseDevice rely on. This also ends
    // the life of the holders reference, so it comes last.
    if (!held) holders_.erase(control);
}

void SdlInputFeeder::Feed(Control control, bool held) {
    if (const auto* key = std::get_if<KeyCode>(&control)) {
        input_.SetKeyState(*key, held);
    } else {
        input_.SetPadButtonState(std::get<PadButton>(control), held);
    }
}

void SdlInputFeeder::ReleaseDevice(int device) {
    for (auto it = holders_.begin(); it != holders_.end();) {
        std::erase_if(it->second, [device](const Holder& h) { return h.first == device; });
        // No entry is stored empty, so an empty one here means this device was the last holder. A
        // control something else still holds stays held.
        if (it->second.empty()) {
            Feed(it->first, false);
            it = holders_.erase(it);
        } else {
            ++it;
        }
    }
    pads_.erase(device);
    if (stickOwner_ == device) {
        stickOwner_.reset();
        SetStick(glm::vec2(0.0f));
    }
    if (rightStickOwner_ == device) {
        rightStickOwner_.reset();
        SetRightStick(glm::vec2(0.0f));
    }
}

// Stick readings in pads_ survive, so the next move of one axis is combined with the other's last
// value. Trigger flags must be cleared, since FeedControllerAxis skips a trigger whose state looks
// unchanged and would not press it again.
void SdlInputFeeder::ReleaseAll() {
    for (const auto& [control, holders] : holders_) Feed(control, false);
    holders_.clear();
    if (mouseDown_) input_.TouchUp(kMouseFinger, mousePosition_);
    mouseDown_ = false;
    for (const auto& [key, finger] : fingers_) input_.TouchUp(finger.id, finger.position);
    fingers_.clear();
    // A trigger or stick still pressed counts again once it moves.
    for (auto& [id, pad] : pads_) pad.leftTrigger = pad.rightTrigger = false;
    SetStick(glm::vec2(0.0f));
    SetRightStick(glm::vec2(0.0f));
}

void SdlInputFeeder::SetBlocked(bool blocked) {
    // Just the step into blocking releases, so this can be called every frame. Unblocking restores
    // nothing: a key kept down sends only repeats, which Feed ignores, until it is pressed afresh.
    if (blocked && !blocked_) ReleaseAll();
    blocked_ = blocked;
}

}  // namespace gw
