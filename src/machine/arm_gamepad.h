#pragma once
// A pad works the machine's arms. Its right stick leans the on-screen stick "dozer", so the
// front loader arm answers it as it answers a finger. While the rear-arm key (the right
// shoulder) is held, the sticks turn over to the digging arm instead: left stick up and
// down the boom, across the side-shift; right stick up and down the dipper, across the
// bucket. The rear arm's hold requests are pressed and released as the sticks cross the
// threshold, and only those this component pressed are released, so touch buttons held at
// the same time keep working. A machine without a rear arm (the dozer) tilts its front tool
// instead: with the shoulder held, the right stick across steps its front turning joint. A
// crane's hoist answers the right stick up and down in the same mode (up winds the hook in).
// On a pallet carrier (its `MachineKind`) the right stick works the forks instead: up and
// down raise and lower them, across tilts the mast forward and back.

#include <array>
#include <string>

#include "machine/crane_hoist.h"
#include "machine/front_bucket.h"
#include "machine/front_lift.h"
#include "machine/rear_arron.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace gw {

class ArmGamepad : public Component {
  public:
    Handle<RearArron> rearArm;
    Handle<CraneHoist> hoist;  // a crane's; found at run time when not set
    Handle<FrontLift> forks;   // a pallet carrier's, found once the level has its machine
    Handle<FrontBucket> tilt;
    std::string stickName = "dozer";
    KeyCode rearArmKey = KeyCode::RightShift;
    float threshold = 0.3f;

    void Update() override;
    void OnDisable() override;

  private:
    void Request(int index, bool wanted);
    void TiltFrontTool(float across);
    void Hoist(float lean);
    void WorkForks(float upDown, float across);

    Handle<FrontBucket> frontTool_;
    bool lookedForForks_ = false;

    // One per hold request the sticks can make, in the order of the table in the source.
    std::array<bool, 8> pressed_{};
};

}  // namespace gw
