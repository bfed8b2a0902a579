#pragma once
// The trailer area's view: the machine driving in puts the area's camera on screen and
// locks the player's camera choice, shows the level's checkpoints and takes the help arrow
// away for good; driving out goes back to the first camera and unlocks the choice.
//
// An area with a camera of its own (`view`) lends it to the camera switcher at place
// `cameraIndex` only while the machine is inside, so the player's camera button never
// cycles to it elsewhere, and no other level's list holds it.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/render/camera_switcher.h"

namespace gw {

class TrailerCamera : public Component {
  public:
    Handle<CameraSwitcher> manager;  // the scene's, found at creation unless named
    int cameraIndex = 0;
    Handle<GameObject> helpArrow;
    Handle<GameObject> checkPoints;  // hidden at creation, shown on entry
    Handle<Camera> view;             // none: the switcher's list holds the camera already

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void LendView();
    void TakeViewBack();

    Handle<Camera> lentOver_;  // what the switcher held at cameraIndex before the view
    bool lent_ = false;
};

}  // namespace gw
