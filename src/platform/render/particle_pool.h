#pragma once
// A fixed number of short-lived particles (dust, smoke): all the room is taken when the pool
// is made, so emitting and stepping never allocate. A full pool makes room for a new
// particle by dropping the one nearest its end; expired particles leave at the step that ends them.
//
//   ParticlePool pool(64);
//   pool.Emit(position, velocity, 1.5f);
//   pool.Step(dt, lift, drag);               // every frame
//   for (const Particle& p : pool.alive()) ...

#include <cstddef>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace gw {

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;       // seconds since it was emitted
    float lifetime = 1;  // seconds it lives

    float ageShare() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticlePool {
  public:
    explicit ParticlePool(std::size_t capacity = 0);

    void Emit(glm::vec3 position, glm::vec3 velocity, float lifetime);
    // Ages and moves every particle by `dt` seconds: `lift` pushes it upwards (metres a
    // second squared; negative settles it), `drag` takes that share of its speed a second.
    void Step(float dt, float lift, float drag);
    void Clear() { particles_.clear(); }

    std::span<const Particle> alive() const { return particles_; }
    std::size_t capacity() const { return capacity_; }

  private:
    std::vector<Particle> particles_;
    std::size_t capacity_;
};

}  // namespace gw
