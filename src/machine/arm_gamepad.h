#pragma once
// A pad works the machine's arms. Its right stick leans the on-screen stick "dozer", so the
// front loader arm answers it as it answers a finger. While the rear-arm key (the right
// shoulder) is held, the sticks turn over to the digging arm instead: left stick up and
// down the boom, across the side-shift; right stick up and down the dipper, across the
// bucket. The rear arm's hold requests are pressed and released as the sticks cross the
// threshold, and only those this component pressed are released, so touch buttons held at
// the same time keep working. On a pallet carrier (its `MachineKind`) the right stick works
// the forks instead: up and down raise and lower them, across tilts the mast forward and back.

#include <array>
#include <string>

#include "machine/front_bucket.h"
#include "machine/front_lift.h"
#include "machine/rear_arron.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace gw {

class ArmGamepad : public Component {
  public:
    Handle<RearArron> rearArm;
    Handle<FrontLift> forks;  // a pallet carrier's, found once the level has its machine
    Handle<FrontBucket> tilt;
    std::string stickName = "dozer";
    KeyCode rearArmKey = KeyCode::RightShift;
    float threshold = 0.3f;

    void Update() override;
    void OnDisable() override;

  private:
    void Request(int index, bool wanted);
    void WorkForks(float upDown, float across);

    bool lookedForForks_ = false;

    // One per hold request the sticks can make, in the order of the table in the source.
    std::array<bool, 8> pressed_{};
};

}  // namespace gw
