#pragma once
// The front loader arm: the lifting arm, the tool plate at its end and the linked part that
// follows the plate. The on-screen stick "dozer" turns them (across: the plate; up and
// down: the arm), so do two three-key groups and a slider. An arm step turns the plate and
// the linked part back by the same angle, so that they keep their attitude on the arm. A
// step that would leave its range is not made at all. After every per-frame step, five
// hydraulic rams are kept aimed.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "machine/piston_pair.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"
#include "platform/ui/slider.h"

namespace gw {

class FrontArrow : public Component {
  public:
    KeyCode KeyFOR1 = KeyCode::None, KeyAB1 = KeyCode::None, KeyBAK1 = KeyCode::None;
    KeyCode KeyFOR2 = KeyCode::None, KeyAB2 = KeyCode::None, KeyBAK2 = KeyCode::None;
    Handle<Transform> Det;
    Handle<Transform> arm;
    Handle<Transform> plate;
    glm::vec3 armRot{0.0f};
    glm::vec3 plateRot{0.0f};
    glm::vec3 DetRot{0.0f};  // read from Det at creation
    float DetSpeed = 0;
    float armSpeed = 0;
    float plateSpeed = 0;
    float minArmAngle = 0, maxArmAngle = 0;
    float minDetAngle = 0, maxDetAngle = 0;
    float minPlateAngle = 0, maxPlateAngle = 0;
    Handle<Transform> Pis1T, Pis2T, Pis1J, Pis2J, Pis1K, Pis2K, Pis1H, Pis2H, Pis1C, Pis2C;
    Handle<AudioSource> audioF;  // found on this object at creation
    bool pressing = false;       // indir
    bool presiki = false;        // kaldir
    bool kova = false;           // kovaindir
    bool kovaa = false;          // kovakaldir
    Handle<Slider> sliderbir;

    void indir();
    void kaldir();
    void kovaindir();
    void kovakaldir();
    void OnValueChanged(float value);

    void indirbuton() { pressing = true; }
    void indirbutondur() { pressing = false; }
    void kaldirbuton() { presiki = true; }
    void kaldirbutondur() { presiki = false; }
    void butononkovakaldir() { kova = true; }
    void butononkovakaldirdur() { kova = false; }
    void butononkovaindir() { kovaa = true; }
    void butononkovaindirdur() { kovaa = false; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    // The plate or arm step of `step` degrees, made only when it stays in range.
    void PlateStep(float step);
    void ArmStep(float step);
    bool ArmStepFits(float step) const;
    void KeyboardSteps();

    // The last angles written to a part every frame, and the rotation they gave.
    struct Written {
        void Write(Transform* part, glm::vec3 angles);
        const Transform* to = nullptr;
        glm::vec3 angles{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };

    PistonPair pairT_, pairJ_, pairH_, pairK_, pairC_;
    Written armWritten_, plateWritten_, detWritten_;
};

}  // namespace gw
