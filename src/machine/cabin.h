#pragma once
// The cabin's two doors and two windows. Each has a key; a press turns the part's target by
// its opening angle about the part's own vertical axis (the next press turns it back),
// plays the door sound, and the part then swings smoothly toward its target every frame.
// The toggle operations let on-screen buttons do what the keys do.

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace gw {

class Cabin : public Component {
  public:
    Handle<Transform> Door_Left;
    KeyCode keyLeftDoor = KeyCode::None;
    float angelFB_LeftDoor = 0;
    float smooth = 0.3f;
    glm::quat tRotationLeft_Door{1, 0, 0, 0};
    bool a = true;  // true: the next press opens
    Handle<Transform> Door_Right;
    KeyCode keyRightDoor = KeyCode::None;
    float angelFB_RightDoor = 0;
    glm::quat tRotationRight_Door{1, 0, 0, 0};
    bool b = true;
    Handle<Transform> Window_Left;
    KeyCode keyLeftWindow = KeyCode::None;
    float angelFB_LeftWindow = 0;
    glm::quat tRotationLeft_Window{1, 0, 0, 0};
    bool c = true;
    Handle<Transform> Window_Right;
    KeyCode keyRightWindow = KeyCode::None;
    float angelFB_RightWindow = 0;
    glm::quat tRotationRight_Window{1, 0, 0, 0};
    bool d = true;
    Handle<AudioSource> sound_Door;  // found on this object at creation
    AssetRef<AudioClip> doorS;

    void ToggleLeftDoor() { Toggle(tRotationLeft_Door, a, angelFB_LeftDoor); }
    void ToggleRightDoor() { Toggle(tRotationRight_Door, b, angelFB_RightDoor); }
    void ToggleLeftWindow() { Toggle(tRotationLeft_Window, c, angelFB_LeftWindow); }
    void ToggleRightWindow() { Toggle(tRotationRight_Window, d, angelFB_RightWindow); }

    void Start() override;
    void Update() override;

  private:
    void Toggle(glm::quat& target, bool& opens, float angle);
    void Swing(const Handle<Transform>& part, glm::quat target, float t) const;
};

}  // namespace gw
