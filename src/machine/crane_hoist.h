#pragma once
// The crane's hoist: it winds the hook's rope in and pays it out, between the shortest and
// the longest rope the crane has, from a three-key group or from hold buttons (each call of
// HoistUp or HoistDown makes one step). Its sound is the hydraulic sound of the arm.

#include "machine/rear_arron.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"
#include "platform/physics/rope_joint.h"

namespace gw {

class CraneHoist : public Component {
  public:
    Handle<RopeJoint> rope;
    float speed = 1;  // metres of rope a second
    float minLength = 0.5f, maxLength = 10;
    KeyCode KeyAB = KeyCode::None, KeyFOR = KeyCode::None, KeyBAK = KeyCode::None;
    Handle<RearArron> soundT;

    void HoistUp();    // winds in: the hook rises
    void HoistDown();  // pays out: the hook comes down

    void Update() override;

  private:
    void Wind(float metres);
};

}  // namespace gw
