#pragma once
// The orbit camera of a level (on "Camera-4-Orbit") and of the garage: it circles its
// target under a one-finger drag, zooms with a two-finger pinch and the mouse wheel, and
// keeps a pitch window and a distance window. While `canDrag` is false it takes no input
// but still keeps its place round the target; the drag area of the view switches it
// (DragCamera), so the on-screen controls can be used without turning the view. In a level
// it starts behind the machine, turned off its back by `newXValue`.

#include "platform/core/component.h"
#include "platform/input/touch.h"
#include "platform/render/camera.h"

namespace gw {

class CameraMove : public Component {
  public:
    Handle<Transform> target;  // a level finds the "Player"; the garage sets it
    float distance = 1.5f;
    int cameraSpeed = 5;  // share of the way to the wanted place per frame, clamped to 0..1
    float xSpeed = 175;   // yaw gain of a drag
    float ySpeed = 75;    // pitch gain of a drag
    float pinchSpeed = 0;
    float lastDist = 0;  // finger spacing of the previous pinch frame, pixels
    float curDist = 0;
    int yMinLimit = 10;
    int yMaxLimit = 80;
    int xLimMin = -90;  // declared for scenes; the yaw is not limited
    int xLimMax = 140;
    float minDistance = 0.5f;
    float maxDistance = 1.5f;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees
    Touch touch;  // the last single finger that moved
    bool canDrag = false;
    bool isGarage = false;  // keeps the scene's target instead of looking for the "Player"
    float newXValue = -15;  // the yaw taken once the creation routine is done (in a level,
                            // from the machine's heading)
    float yOffset = 0;      // height above the target's position

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Routine Creation();
    void TakeInput();
    void Orbit(float dx, float dy);
    void Pinch(const Touch& first, const Touch& second);

    Handle<Camera> camera_;
};

}  // namespace gw
