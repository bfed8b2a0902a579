#pragma once
// Leaves a skid mark behind a wheel while it slides sideways. The component sits on an object
// at the wheel (marks are laid at that object's position and rotation) and watches the
// sideways slip of its wheel's ground contact with two thresholds: above onSlip a new mark is
// copied from skidMarkTemplate and dragged along with the wheel, with a road effect as well
// on surfaces tagged "Road"; once the slip falls to offSlip or below, the mark is let go and
// stays where it is. Marks are never removed here.

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/prefab.h"

namespace gw {

class Collider;
class GameObject;
class GroundHitSource;
class WheelCollider;

class SkidMarks : public Component {
  public:
    Handle<WheelCollider> CorrespondingCollider;
    AssetRef<Prefab> skidMarkTemplate;
    float onSlip = 0.07f;
    float offSlip = 0.01f;
    bool debug = false;
    bool skiding = false;
    Handle<GameObject> skid;
    Handle<GameObject> road;
    AssetRef<Prefab> roadFX;  // optional

    // Reads the contact from `source` instead of CorrespondingCollider (tests, tools); the
    // source must outlive this component. Null goes back to the wheel.
    void SetGroundHitSource(const GroundHitSource* source) { source_ = source; }

    void Update() override;

  private:
    void StartMark(const Collider* ground);
    // The copy at this object's pose, as its child; null when the template cannot be built.
    GameObject* Copy(const Prefab& prefab);
    // Lets go of the parent, keeping the world pose, and goes to the wheel.
    void Drag(GameObject& mark) const;

    const GroundHitSource* source_ = nullptr;
    bool reportedBrokenTemplate_ = false;
};

}  // namespace gw
