#pragma once
// A cloud of particles in the world (dust behind a wheel, smoke from an exhaust): game code
// emits puffs at world positions; each rises or settles, slows, grows from `startSize` to
// `endSize` and fades out over `lifetime` seconds of game time. The pool of `capacity`
// particles is made on Awake and reused; the renderer draws every live puff as one soft
// round quad facing the camera, all of a frame's puffs in one instanced draw.
//
//   {"type": "ParticleSystem", "fields": {"capacity": 48, "lifetime": 1.6, "lift": 0.4,
//    "drag": 1.5, "startSize": 0.3, "endSize": 1.4, "color": "#9C8462", "opacity": 0.5}}

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/particle_pool.h"
#include "platform/render/particle_quad.h"

namespace gw {

class ParticleSystem : public Component {
  public:
    int capacity = 32;
    float lifetime = 1.5f;  // seconds
    float lift = 0.3f;      // metres a second squared upwards; negative settles
    float drag = 1.0f;      // share of the speed lost a second
    float startSize = 0.3f;
    float endSize = 1.2f;
    Color color{0.6f, 0.55f, 0.45f, 1};  // as a colour picker writes it
    float opacity = 0.5f;                // of a fresh puff at its middle

    void Emit(glm::vec3 position, glm::vec3 velocity);
    const ParticlePool& pool() const { return pool_; }
    // The live puffs as the renderer draws them, added to `quads`.
    void AppendQuads(std::vector<ParticleQuad>& quads) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    ParticlePool pool_;
};

}  // namespace gw
