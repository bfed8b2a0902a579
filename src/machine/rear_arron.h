#pragma once
// The rear of the backhoe loader: two stabiliser legs and the digging arm, whose sliding
// joints (arrow0 side-shifts the arm, arrow5 extends the dipper) and turning joints
// (Arrow1 the bucket link, Arrow2 the boom, Arrow3 the dipper, Arrow4 the bucket) each move
// only their own transform; the scene's hierarchy decides what carries what. Hold buttons
// set request flags that move a joint every frame until released; three-key groups move
// them from the keyboard. After every per-frame step seven rams are kept aimed. The
// hydraulic sound on this object is also the front parts' sound.

#include <glm/vec3.hpp>

#include "machine/joint_axis.h"
#include "machine/piston_pair.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace gw {

class RearArron : public Component {
  public:
    using RotAxis_Arrow1 = JointAxis;
    using RotAxis_Arrow2 = JointAxis;
    using RotAxis_Arrow3 = JointAxis;
    using RotAxis_Arrow4 = JointAxis;

    Handle<Transform> targetA_L, targetB_R;
    float speed = 0;
    KeyCode KeyFOR_L = KeyCode::None, KeyAB_L = KeyCode::None, KeyBAK_L = KeyCode::None;
    glm::vec3 forwardPos_L{0.0f}, rearPos_L{0.0f};
    KeyCode KeyFOR_R = KeyCode::None, KeyAB_R = KeyCode::None, KeyBAK_R = KeyCode::None;
    glm::vec3 forwardPos_R{0.0f}, rearPos_R{0.0f};

    Handle<Transform> arrow0;
    KeyCode KeyFOR_Arrow = KeyCode::None, KeyAB_Arrow = KeyCode::None, KeyBAK_Arrow = KeyCode::None;
    glm::vec3 forwardPos_Arrow{0.0f}, rearPos_Arrow{0.0f};
    float speedRear_Arron = 0;

    Handle<Transform> Arrow1;
    KeyCode KeyFOR_Arrow1 = KeyCode::None, KeyAB_Arrow1 = KeyCode::None,
            KeyBAK_Arrow1 = KeyCode::None;
    float speedRear_Arrow1 = 0;
    float minValue_Arrow1 = 0, maxValue_Arrow1 = 0;
    glm::vec3 myRotation_Arrow1{0.0f};
    RotAxis_Arrow1 myRotAxis_Arrow1 = RotAxis_Arrow1::XAxis;

    Handle<Transform> Arrow2;
    KeyCode KeyFOR_Arrow2 = KeyCode::None, KeyAB_Arrow2 = KeyCode::None,
            KeyBAK_Arrow2 = KeyCode::None;
    float speedRear_Arrow2 = 0;
    float minValue_Arrow2 = 0, maxValue_Arrow2 = 0;
    glm::vec3 myRotation_Arrow2{0.0f};
    RotAxis_Arrow2 myRotAxis_Arrow2 = RotAxis_Arrow2::XAxis;

    Handle<Transform> Arrow3;
    KeyCode KeyFOR_Arrow3 = KeyCode::None, KeyAB_Arrow3 = KeyCode::None,
            KeyBAK_Arrow3 = KeyCode::None;
    float speedRear_Arrow3 = 0;
    float minValue_Arrow3 = 0, maxValue_Arrow3 = 0;
    glm::vec3 myRotation_Arrow3{0.0f};
    RotAxis_Arrow3 myRotAxis_Arrow3 = RotAxis_Arrow3::XAxis;

    Handle<Transform> Arrow4;
    KeyCode KeyFOR_Arrow4 = KeyCode::None, KeyAB_Arrow4 = KeyCode::None,
            KeyBAK_Arrow4 = KeyCode::None;
    float speedRear_Arrow4 = 0;
    float minValue_Arrow4 = 0, maxValue_Arrow4 = 0;
    glm::vec3 myRotation_Arrow4{0.0f};
    RotAxis_Arrow4 myRotAxis_Arrow4 = RotAxis_Arrow4::XAxis;

    Handle<Transform> arrow5;
    KeyCode KeyFOR_Arrow5 = KeyCode::None, KeyAB_Arrow5 = KeyCode::None,
            KeyBAK_Arrow5 = KeyCode::None;
    glm::vec3 forwardPos_Arrow5{0.0f}, rearPos_Arrow5{0.0f};
    float speedRear_Arron5 = 0;

    Handle<Transform> Piston1F, Piston2F, Piston1G, Piston2G, Piston1B, Piston2B, Piston1D,
        Piston2D, Piston1C, Piston2C;
    Handle<Transform> Det1D, Det2D, Det1C, Det2C;
    Handle<AudioSource> audioF;  // found on this object at creation

    bool solkaldir = false, solindir = false, sagkaldir = false, sagindir = false;
    bool kepceac = false, kepcekapat = false, kepcesol = false, kepcesag = false;
    bool bombirileri = false, bombirgeri = false, bomikiileri = false, bomikigeri = false;
    bool bombac = false, bombkapat = false, arkakovaac = false, arkakovakapat = false;

    void RearliftupL();
    void RearliftdowenL();
    void RearliftupR();
    void RearliftdowenR();
    void Arrow0up();
    void Arrow0dowen();
    void Arrow1up();
    void Arrow1dowen();
    void Arrow2up();
    void Arrow2dowen();
    void Arrow3up();
    void Arrow3dowen();
    void Arrow4up();
    void Arrow4dowen();
    void Arrow5up();
    void Arrow5dowen();

    void arkakaldirbuton() { sagkaldir = solkaldir = true; }
    void arkakaldirbutondur() { sagkaldir = solkaldir = false; }
    void arkaindirbuton() { solindir = sagindir = true; }
    void arkaindirdurbuton() { solindir = sagindir = false; }
    void kepcebirac() { kepceac = true; }
    void kepcebiracdur() { kepceac = false; }
    void kepcekapats() { kepcekapat = true; }
    void kepcekapatdur() { kepcekapat = false; }
    void arkakepcesabirsol() { kepcesol = true; }
    void arkakepcesabirsoldur() { kepcesol = false; }
    void arkakepcesabitsag() { kepcesag = true; }
    void arkakepcesabitsagdur() { kepcesag = false; }
    void bombirileriac() { bombirileri = true; }
    void bombirileriacdur() { bombirileri = false; }
    void bombirgeriac() { bombirgeri = true; }
    void bombirgeriacdur() { bombirgeri = false; }
    void bomikiileriac() { bomikiileri = true; }
    void bomikiileriacdur() { bomikiileri = false; }
    void bomikigeriac() { bomikigeri = true; }
    void bomikigeriacdur() { bomikigeri = false; }
    void bomkokac() { bombac = true; }
    void bombacdur() { bombac = false; }
    void bomkokkapat() { bombkapat = true; }
    void bombkokkapatdur() { bombkapat = false; }
    void arkabomacs() { arkakovaac = true; }
    void arkabomacdur() { arkakovaac = false; }
    void arkabomkapat() { arkakovakapat = true; }
    void arkabomkapatdur() { arkakovakapat = false; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void ButtonSteps();
    void KeyboardSteps();

    PistonPair pairF_, pairG_, pairB_, pairC_, pairD_, linkD_, linkC_;
};

}  // namespace gw
