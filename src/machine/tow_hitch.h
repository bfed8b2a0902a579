#pragma once
// A machine's tow point. One press of its key (or of the HITCH button) hitches the nearest
// trailer whose drawbar eye lies within reach of the point, by the ball joint on the tow
// point's object; the next press lets it go. Only a trailer that moves can be hitched: an
// object tagged "Trailer" with a body of its own that is not the machine's and is not
// kinematic. The joint holds the two as they stand when it is made, so nothing jumps.

#include <string>

#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace gw {

class BallJoint;

class TowHitch : public Component {
  public:
    float reach = 1.2f;           // metres from the tow point to a trailer's eye
    std::string eyeName = "Eye";  // the trailer's child at its drawbar's end
    KeyCode hitchKey = KeyCode::T;
    KeyCode padKey = KeyCode::RightShift;  // a pad's right shoulder

    // Hitches the nearest trailer in reach, or lets go of the one hitched.
    void ToggleHitch();
    void Hitch();
    void Release();
    // The trailer held after the last physics step, or null.
    GameObject* hitched() const;

    void Update() override;

  private:
    BallJoint* Joint() const;
    GameObject* NearestTrailerInReach() const;
};

}  // namespace gw
