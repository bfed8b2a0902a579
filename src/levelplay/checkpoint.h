#pragma once
// One checkpoint of a route. The machine driving into its trigger volume counts it with
// the route's manager, and the checkpoint hides itself at once, so it cannot count twice.
// While shown, its pulsing part swells and shrinks on a sine between two scales.

#include "levelplay/checkpoint_manager.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gw {

class Checkpoint : public Component {
  public:
    Handle<CheckpointManager> man;  // found at the start unless the scene names one
    Handle<Transform> pulsePart;    // none: nothing pulses
    float minScale = 0.9f;          // of the part's own scale
    float maxScale = 1.1f;
    float pulsesPerSecond = 1;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void FindManager();

    glm::vec3 restScale_{1};
    float pulseTime_ = 0;
};

}  // namespace gw
