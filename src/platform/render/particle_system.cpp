/*
 * Feeds a particle pool from game code, ages it by the engine's frame time and turns the live
 * particles into quads for drawing. The component stays on the render system's list from Awake to
 * OnDestroy; disabling it only empties the pool.
 */
#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/render/authored_color.h"
#include "platform/render/render_system.h"

namespace gw {

void ParticleSystem::Emit(glm::vec3 position, glm::vec3 velocity) {
    pool_.Emit(position, velocity, lifetime);
}

void ParticleSystem::AppendQuads(std::vector<ParticleQuad>& quads) const {
    const glm::vec4 linear = LinearColor(color);
    for (const Particle& p : pool_.alive()) {
        const float t = std::clamp(p.ageShare(), 0.0f, 1.0f);
        // A puff swells in over its first tenth and thins out over the rest.
        const float fade = std::min(1.0f, t * 10.0f) * (1.0f - t);
        // At a tenth of its life a puff is at its thickest, with fade 0.9, and with the default
        // sizes it is 0.3 + 0.9 * 0.1 = 0.39 across.
        quads.push_back({p.position, startSize + (endSize - startSize) * t,
                         glm::vec4(glm::vec3(linear), linear.a * opacity * fade)});
    }
}

void ParticleSystem::Awake() {
    // A negative capacity would become a huge size_t, so it is raised to 0 first; a pool of 0
    // ignores every Emit.
    pool_ = ParticlePool(static_cast<std::size_t>(std::max(capacity, 0)));
    if (auto* render = engine().system<RenderSystem>()) render->Add(*this);
}

void ParticleSystem::Update() {
    pool_.Step(engine().time().deltaTime, lift, drag);
}

void ParticleSystem::OnDisable() {
    pool_.Clear();
}

void ParticleSystem::OnDestroy() {
    if (auto* render = engine().system<RenderSystem>()) render->Remove(*this);
}

GW_REGISTER_COMPONENT(ParticleSystem) {
    t.field("capacity", &ParticleSystem::capacity)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("lift", &ParticleSystem::lift)
        .field("drag", &ParticleSystem::drag)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("color", &ParticleSystem::color)
        .field("opacity", &ParticleSystem::opacity);
}

}  // namespace gw
