#pragma once
// The front bucket: one turning joint worked by a three-key group, with one ram kept
// aimed. Its sound is the rear arm's hydraulic sound. Each call of a movement operation
// makes one step, so hold buttons may repeat them too.

#include <glm/vec3.hpp>

#include "machine/joint_axis.h"
#include "machine/piston_pair.h"
#include "machine/rear_arron.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace gw {

class FrontBucket : public Component {
  public:
    using RotAxis = JointAxis;

    Handle<Transform> Pis1T, Pis2T;
    KeyCode KeyFOR = KeyCode::None, KeyAB = KeyCode::None, KeyBAK = KeyCode::None;
    float speed = 0;
    float minValue = 0, maxValue = 0;
    glm::vec3 myRotation{0.0f};  // read from target at creation
    Handle<Transform> target;
    RotAxis myRotAxis = RotAxis::XAxis;
    Handle<RearArron> soundT;

    void Frontbucketfor();
    void Frontbucketrea();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    PistonPair pair_;
};

}  // namespace gw
