#pragma once
// The drag gate of the level's orbit camera: the drag area over the 3D view calls
// EnableDrag(true) when a finger goes down on it and EnableDrag(false) when it lifts, so
// the view turns only under fingers that did not land on a control.

#include "cameras/camera_move.h"
#include "platform/core/component.h"

namespace gw {

class DragCamera : public Component {
  public:
    Handle<CameraMove> cm;  // set in the scene, or found on "Camera-4-Orbit"

    void EnableDrag(bool state);

    void Start() override;

  private:
    Routine Creation();
};

}  // namespace gw
