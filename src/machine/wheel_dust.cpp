/*
 * Turns the distance travelled in a frame into a number of puffs and emits that many at each wheel
 * whose ground contact passes the material test. The number is worked out once, before the wheels
 * are looked at, so every dusty wheel gets the same count.
 */
#include "machine/wheel_dust.h"

#include <algorithm>
#include <cmath>

#include "machine/machine_motion.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

void WheelDust::Start() {
    vehicle_ = MachineControllerOf(*this);
    particles_ = GetComponent<ParticleSystem>();
}

bool WheelDust::Dusty(const WheelHitInfo& hit) const {
    // The tag is tested before the material, so a road drawn with a dusty material still gives no
    // dust.
    if (hit.collider == nullptr || hit.collider->CompareTag("Road")) return false;
    const auto* ground = hit.collider->GetComponent<MeshRenderer>();
    if (ground == nullptr) return false;
    // Materials match by identity, so a look-alike copy doesn't count; empty list entries are
    // skipped.
    return std::any_of(
        dustyMaterials.begin(), dustyMaterials.end(),
        [ground](const AssetRef<Material>& m) { return m && m.get() == ground->sharedMaterial(); });
}

void WheelDust::Update() {
    ParticleSystem* particles = particles_.get();
    const VehicleController* vehicle = vehicle_.get();
    if (particles == nullptr || vehicle == nullptr) return;
    const float speed = vehicle->speed();
    if (std::abs(speed) < minSpeed) return;
    // Distance sets the count: 5 m/s over a 0.02 s frame is 0.1 m, or 0.12 of a puff at 1.2 per
    // metre. Single frames are often worth less than one puff, hence the carry_ member.
    const int due = PuffsDue(carry_, std::abs(speed) * Time::deltaTime(), puffsPerMetre);
    if (due == 0) return;
    const Transform& body = vehicle->transform();
    // Thrown off the back of the tyre as it rolls, rising, and spreading to the sides.
    const glm::vec3 back = body.forward() * (speed > 0 ? -1.0f : 1.0f);
    for (const Handle<WheelCollider>& wheel : wheels) {
        WheelHitInfo hit;
        if (!wheel || !wheel->GetGroundHit(hit) || !Dusty(hit)) continue;
        for (int i = 0; i < due; ++i) {
            const glm::vec3 side = body.right() * Scatter(spread_) * 0.9f;
            const glm::vec3 throwOff =
                back * (0.3f * std::abs(speed)) + glm::vec3(0, 0.6f + 0.3f * Scatter(spread_), 0);
            particles->Emit(hit.point + glm::vec3(0, 0.15f, 0) + back * 0.3f, throwOff + side);
        }
    }
}

GW_REGISTER_COMPONENT(WheelDust) {
    t.field("wheels", &WheelDust::wheels)
        .field("dustyMaterials", &WheelDust::dustyMaterials)
        .field("puffsPerMetre", &WheelDust::puffsPerMetre)
        .field("minSpeed", &WheelDust::minSpeed);
}

}  // namespace gw
