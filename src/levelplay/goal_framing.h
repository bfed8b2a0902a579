#pragma once
// The view from above keeps the machine and where it has to go in the picture together:
// it looks at the point between them and climbs as high as it must for both to lie well
// inside the view (the edges carry the controls), never lower than the scene set it. The
// goal is the level's shown checkpoint on a route, else its goal areas, else its parking
// place.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"

namespace gw {

class GoalFraming : public Component {
  public:
    Handle<FollowCamera> follow;  // empty: the one on this object
    float maxHeight = 90;
    // The share of the view's half-size, each way from its middle, that both must lie in.
    float safeShare = 0.7f;

    void Start() override;
    void Update() override;

  private:
    Routine FindGoals();
    // The goal's place on the ground now; false when the level shows none.
    bool GoalPosition(glm::vec3& goal) const;
    // Both points inside the safe part of the view from this height.
    bool Fits(glm::vec3 focus, float yaw, float height, glm::vec3 a, glm::vec3 b) const;

    std::vector<Handle<Transform>> checkpoints_, goalAreas_, placeCorners_;
    Camera* camera_ = nullptr;
    float baseHeight_ = 0;
    float baseDistance_ = 0;
};

}  // namespace gw
