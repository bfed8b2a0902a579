#include "machine/arm_gamepad.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/ui/joystick.h"

namespace gw {
namespace {

struct StickRequest {
    const char* axis;
    bool positive;  // asked for by the axis above +threshold, else below -threshold
    void (RearArron::*press)();
    void (RearArron::*release)();
};
constexpr std::array<StickRequest, 8> kRequests{{
    {"Vertical", true, &RearArron::bombirileriac, &RearArron::bombirileriacdur},
    {"Vertical", false, &RearArron::bombirgeriac, &RearArron::bombirgeriacdur},
    {"Horizontal", false, &RearArron::arkakepcesabirsol, &RearArron::arkakepcesabirsoldur},
    {"Horizontal", true, &RearArron::arkakepcesabitsag, &RearArron::arkakepcesabitsagdur},
    {"Right Vertical", false, &RearArron::bomikiileriac, &RearArron::bomikiileriacdur},
    {"Right Vertical", true, &RearArron::bomikigeriac, &RearArron::bomikigeriacdur},
    {"Right Horizontal", true, &RearArron::arkabomacs, &RearArron::arkabomacdur},
    {"Right Horizontal", false, &RearArron::arkabomkapat, &RearArron::arkabomkapatdur},
}};

}  // namespace

void ArmGamepad::Update() {
    const Input& input = engine().input();
    const bool rearMode = input.GetKey(rearArmKey);
    if (Joystick* stick = Joystick::Find(stickName)) {
        stick->Lean(rearMode ? glm::vec2(0.0f)
                             : glm::vec2(input.GetAxis("Right Horizontal"),
                                         input.GetAxis("Right Vertical")));
    }
    for (size_t i = 0; i < kRequests.size(); ++i) {
        const float value = input.GetAxis(kRequests[i].axis);
        const bool leaning = kRequests[i].positive ? value > threshold : value < -threshold;
        Request(static_cast<int>(i), rearMode && leaning);
    }
}

void ArmGamepad::OnDisable() {
    for (size_t i = 0; i < kRequests.size(); ++i) Request(static_cast<int>(i), false);
}

void ArmGamepad::Request(int index, bool wanted) {
    bool& pressed = pressed_[static_cast<size_t>(index)];
    if (pressed == wanted) return;
    pressed = wanted;
    RearArron* arm = rearArm.get();
    if (!arm) return;
    const StickRequest& request = kRequests[static_cast<size_t>(index)];
    (arm->*(wanted ? request.press : request.release))();
}

GW_REGISTER_COMPONENT(ArmGamepad) {
    t.field("rearArm", &ArmGamepad::rearArm)
        .field("stickName", &ArmGamepad::stickName)
        .field("rearArmKey", &ArmGamepad::rearArmKey)
        .field("threshold", &ArmGamepad::threshold);
}

}  // namespace gw
