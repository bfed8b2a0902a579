#pragma once
// The front lift: a left and a right part, each a slide joint between an up and a down
// position, worked by three-key groups. Its sound is the rear arm's hydraulic sound. Each
// call of a movement operation makes one step, so hold buttons may repeat them too.

#include <glm/vec3.hpp>

#include "machine/rear_arron.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace gw {

class FrontLift : public Component {
  public:
    Handle<Transform> targetA_L;
    Handle<Transform> targetB_R;
    float speed = 0;
    KeyCode KeyFOR_L = KeyCode::None, KeyAB_L = KeyCode::None, KeyBAK_L = KeyCode::None;
    glm::vec3 forwardPos_L{0.0f}, rearPos_L{0.0f};
    KeyCode KeyFOR_R = KeyCode::None, KeyAB_R = KeyCode::None, KeyBAK_R = KeyCode::None;
    glm::vec3 forwardPos_R{0.0f}, rearPos_R{0.0f};
    Handle<RearArron> soundG;

    void FrontliftupL();
    void FrontliftdowenL();
    void FrontliftupR();
    void FrontliftdowenR();

    void Update() override;
};

}  // namespace gw
