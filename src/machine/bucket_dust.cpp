/*
 * Emits dust from the distance each edge has moved since the last frame. Start records where the
 * edges are, and Update compares against that, checks the height over the ground and spreads the
 * puffs along the edge's width. lastPositions_ and carries_ run parallel to edges and are sized
 * only in Start, so the list must not grow afterwards.
 */
#include "machine/bucket_dust.h"

#include <glm/geometric.hpp>

#include "machine/machine_motion.h"
#include "platform/core/registry.h"

namespace gw {

void BucketDust::Start() {
    particles_ = GetComponent<ParticleSystem>();
    lastPositions_.assign(edges.size(), glm::vec3(0));
    carries_.assign(edges.size(), 0.0f);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // Starting from the real position keeps the first frame from counting the distance from
        // the origin as travel.
        if (edges[i]) lastPositions_[i] = edges[i]->position();
    }
}

bool BucketDust::GroundHeight(float& height) const {
    float sum = 0;
    int touching = 0;
    for (const Handle<WheelCollider>& wheel : wheels) {
        WheelHitInfo hit;
        if (wheel && wheel->GetGroundHit(hit)) {
            sum += hit.point.y;
            ++touching;
        }
    }
    // Leaves height untouched and avoids dividing by zero. Two contacts at 1.0 and 1.2 would give
    // 1.1.
    if (touching == 0) return false;
    height = sum / static_cast<float>(touching);
    return true;
}

void BucketDust::Update() {
    ParticleSystem* particles = particles_.get();
    float ground = 0;
    if (particles == nullptr || !GroundHeight(ground)) return;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Transform* edge = edges[i].get();
        if (edge == nullptr) continue;
        const glm::vec3 here = edge->position();
        const float moved = glm::length(here - lastPositions_[i]);
        // Stored before the checks below, so a jump or a raised edge is not counted again in the
        // next frame.
        lastPositions_[i] = here;
        // Faster than any machine works: the machine was put somewhere else, not dragged.
        constexpr float kMostTravelAFrame = 1.0f;
        if (moved > kMostTravelAFrame) continue;
        // A mirrored object has a negative scale; the size must still be positive.
        const glm::vec3 size = glm::abs(edge->lossyScale());
        // The position is the edge's centre, so half the height gives its underside: centre 0.6
        // and height 0.4 put it at 0.4, too high over ground 0 with a reach of 0.3.
        if (here.y - 0.5f * size.y > ground + reach) continue;
        const float halfWidth = 0.5f * size.x;
        // Moving 0.02 m at 5 puffs a metre is worth only 0.1 puff, so each edge has its own carry.
        for (int n = PuffsDue(carries_[i], moved, puffsPerMetre); n > 0; --n) {
            const glm::vec3 along = edge->right() * (Scatter(spread_) * halfWidth);
            const glm::vec3 kick{0.3f * Scatter(spread_), 0.5f + 0.2f * Scatter(spread_),
                                 0.3f * Scatter(spread_)};
            particles->Emit(glm::vec3(here.x, ground + 0.1f, here.z) + along, kick);
        }
    }
}

GW_REGISTER_COMPONENT(BucketDust) {
    t.field("edges", &BucketDust::edges)
        .field("wheels", &BucketDust::wheels)
        .field("reach", &BucketDust::reach)
        .field("puffsPerMetre", &BucketDust::puffsPerMetre);
}

}  // namespace gw
