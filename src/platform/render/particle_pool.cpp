/*
 * Keeps the particles in one vector: Emit appends until the capacity is reached and then
 * overwrites an old particle, while Step moves them all before erasing the expired ones.
 */
#include "platform/render/particle_pool.h"

#include <algorithm>

namespace gw {

ParticlePool::ParticlePool(std::size_t capacity) : capacity_(capacity) {
    particles_.reserve(capacity);
}

void ParticlePool::Emit(glm::vec3 position, glm::vec3 velocity, float lifetime) {
    if (capacity_ == 0 || lifetime <= 0) return;
    const Particle fresh{position, velocity, 0, lifetime};
    if (particles_.size() < capacity_) {
        particles_.push_back(fresh);
        return;
    }
    auto oldest = std::max_element(
        particles_.begin(), particles_.end(),
        [](const Particle& a, const Particle& b) { return a.ageShare() < b.ageShare(); });
    *oldest = fresh;
}

void ParticlePool::Step(float dt, float lift, float drag) {
    // The clamp stops a long step from reversing the velocity: drag 1.5 keeps 0.85 of it over 0.1
    // seconds and nothing over a whole second.
    const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep + glm::vec3(0, lift * dt, 0);
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace gw
