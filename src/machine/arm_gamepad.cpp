/*
 * Reads four stick axes each frame and turns them into work for whichever arm the machine has. The
 * rear arm is driven by press and release calls made only when a request changes, with pressed_ as
 * the memory between frames. The front tool, hoist and forks instead get one step call per frame
 * while the stick is past the threshold. Parts not set in the scene are looked up and kept in
 * their handles.
 */
#include "machine/arm_gamepad.h"

#include "machine/machine_kind.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/ui/joystick.h"

namespace gw {
namespace {

// The sticks' four axes, read once a frame.
enum StickAxis : size_t { kLeftY, kLeftX, kRightY, kRightX };
// In the order of StickAxis, whose values index this array and the axes read from it.
constexpr std::array<const char*, 4> kAxes{"Vertical", "Horizontal", "Right Vertical",
                                           "Right Horizontal"};

struct StickRequest {
    StickAxis axis;
    bool positive;  // asked for by the axis above +threshold, else below -threshold
    void (RearArron::*press)();
    void (RearArron::*release)();
};
// An entry's position is also its slot in pressed_, so a new entry needs that array to grow. Each
// axis appears twice, once for each direction.
constexpr std::array<StickRequest, 8> kRequests{{
    {kLeftY, true, &RearArron::bombirileriac, &RearArron::bombirileriacdur},
    {kLeftY, false, &RearArron::bombirgeriac, &RearArron::bombirgeriacdur},
    {kLeftX, false, &RearArron::arkakepcesabirsol, &RearArron::arkakepcesabirsoldur},
    {kLeftX, true, &RearArron::arkakepcesabitsag, &RearArron::arkakepcesabitsagdur},
    {kRightY, false, &RearArron::bomikiileriac, &RearArron::bomikiileriacdur},
    {kRightY, true, &RearArron::bomikigeriac, &RearArron::bomikigeriacdur},
    {kRightX, true, &RearArron::arkabomacs, &RearArron::arkabomacdur},
    {kRightX, false, &RearArron::arkabomkapat, &RearArron::arkabomkapatdur},
}};

// A part the scene did not name: a level makes its machine at run time, so it is looked for
// in the scene until one is there.
template <class T>
T* FoundInScene(const Engine& engine, Handle<T>& part) {
    // The result is stored in the caller's handle, so the search ends with the first find but
    // repeats on each call until then.
    if (!part) part = engine.FindObjectOfType<T>();
    return part.get();
}

}  // namespace

void ArmGamepad::Update() {
    const Input& input = engine().input();
    const bool rearMode = input.GetKey(rearArmKey);
    std::array<float, kAxes.size()> axes;
    for (size_t i = 0; i < kAxes.size(); ++i) axes[i] = input.GetAxis(kAxes[i]);
    // Centring the on-screen stick in rear mode keeps the front arm from following the same
    // movement.
    if (Joystick* stick = Joystick::Find(stickName))
        stick->Lean(rearMode ? glm::vec2(0.0f) : glm::vec2(axes[kRightX], axes[kRightY]));
    for (size_t i = 0; i < kRequests.size(); ++i) {
        const float value = axes[kRequests[i].axis];
        const bool leaning = kRequests[i].positive ? value > threshold : value < -threshold;
        // Called for every entry even outside rear mode, so letting go of the key releases
        // whatever is still pressed.
        Request(static_cast<int>(i), rearMode && leaning);
    }
    WorkForks(axes[kRightY], axes[kRightX]);
    if (rearMode) {
        // WorkForks has already used the stick's sideways lean for the mast, so a machine with
        // forks skips the front tool. It runs first because it may fill in forks.
        if (!forks) TiltFrontTool(axes[kRightX]);
        Hoist(axes[kRightY]);
    }
}

void ArmGamepad::TiltFrontTool(float across) {
    // With a rear arm present, the sideways lean already belongs to its bucket requests.
    if (FoundInScene(engine(), rearArm)) return;
    FrontBucket* tool = FoundInScene(engine(), frontTool_);
    if (!tool) return;
    // Leaning left lowers the left end, as the panel's left button does.
    if (across < -threshold) tool->Frontbucketfor();
    if (across > threshold) tool->Frontbucketrea();
}

void ArmGamepad::Hoist(float lean) {
    // The dead zone includes its limits: at the default 0.3, a lean of 0.3 does nothing and 0.31
    // winds up.
    if (lean <= threshold && lean >= -threshold) return;
    CraneHoist* winch = FoundInScene(engine(), hoist);
    if (!winch) return;
    if (lean > threshold) {
        winch->HoistUp();
    } else {
        winch->HoistDown();
    }
}

void ArmGamepad::WorkForks(float upDown, float across) {
    if (!lookedForForks_) {
        lookedForForks_ = true;
        const MachineKind* kind = engine().FindObjectOfType<MachineKind>();
        if (kind && kind->kind == "pallet") {
            // Only empty handles are filled, so forks or a mast named in the scene are kept.
            if (!forks) forks = kind->gameObject().GetComponentInChildren<FrontLift>();
            if (!tilt) tilt = kind->gameObject().GetComponentInChildren<FrontBucket>();
        }
    }
    if (FrontLift* lift = forks.get()) {
        // Both sides are stepped in the same frame, so the left and right lifts get equal numbers
        // of calls.
        if (upDown > threshold) {
            lift->FrontliftupL();
            lift->FrontliftupR();
        } else if (upDown < -threshold) {
            lift->FrontliftdowenL();
            lift->FrontliftdowenR();
        }
    }
    if (FrontBucket* mast = tilt.get()) {
        // The signs are the reverse of TiltFrontTool's: here a lean to the right calls
        // Frontbucketfor.
        if (across > threshold) mast->Frontbucketfor();
        if (across < -threshold) mast->Frontbucketrea();
    }
}

void ArmGamepad::OnDisable() {
    // Update no longer runs once disabled, so a request still held would otherwise never get its
    // release.
    for (size_t i = 0; i < kRequests.size(); ++i) Request(static_cast<int>(i), false);
}

void ArmGamepad::Request(int index, bool wanted) {
    bool& pressed = pressed_[static_cast<size_t>(index)];
    // Acts on changes only: a stick going 0.2, 0.4, 0.5, 0.1 gives one press at 0.4 and one
    // release at 0.1.
    if (pressed == wanted) return;
    pressed = wanted;
    RearArron* arm = FoundInScene(engine(), rearArm);
    if (!arm) return;
    const StickRequest& request = kRequests[static_cast<size_t>(index)];
    (arm->*(wanted ? request.press : request.release))();
}

GW_REGISTER_COMPONENT(ArmGamepad) {
    t.field("rearArm", &ArmGamepad::rearArm)
        .field("hoist", &ArmGamepad::hoist)
        .field("forks", &ArmGamepad::forks)
        .field("tilt", &ArmGamepad::tilt)
        .field("stickName", &ArmGamepad::stickName)
        .field("rearArmKey", &ArmGamepad::rearArmKey)
        .field("threshold", &ArmGamepad::threshold);
}

}  // namespace gw
