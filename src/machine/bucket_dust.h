#pragma once
// Dust where a bucket or a blade works the ground: beside a ParticleSystem, it watches the
// listed edges (objects scaled to the edge's size: its width along their X, its height along
// their Y) and lets out puffs along an edge while its underside is within `reach` of the
// ground and it moves, `puffsPerMetre` for each metre it travels. The
// ground's height is where the machine's listed wheels touch it, so no ray is cast.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/particle_system.h"

namespace gw {

class BucketDust : public Component {
  public:
    std::vector<Handle<Transform>> edges;
    std::vector<Handle<WheelCollider>> wheels;
    float reach = 0.3f;  // metres above the ground
    float puffsPerMetre = 5.0f;

    void Start() override;
    void Update() override;

  private:
    // The mean height of the wheels' ground contacts; false while none touches.
    bool GroundHeight(float& height) const;

    Handle<ParticleSystem> particles_;
    std::vector<glm::vec3> lastPositions_;
    std::vector<float> carries_;
    std::uint32_t spread_ = 7;
};

}  // namespace gw
