#include "levelplay/collision_item.h"

#include <string>

#include "levelplay/failure_reason.h"
#include "levelplay/hit_feedback.h"
#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/collision.h"
#include "platform/prefs/prefs.h"

namespace gw {
namespace {

constexpr float kQuietSeconds = 3;
constexpr int kCollisionsToFail = 4;

}  // namespace

void CollisionItem::Start() {
    if (ParkingManager* manager = ParkingManager::FindActive(engine())) triggerManager = manager;
}

void CollisionItem::OnCollisionEnter(const Collision& collision) {
    if (CanCollid || collision.tag() != "Player") return;
    // A level ends once: after a success or a failure a hit changes no counter. The manager
    // is gone after the fourth collision and disabled when the clock ran out.
    ParkingManager* manager = triggerManager.get();
    if (!manager || !manager->enabled() || manager->FinisheD) return;
    manager->CollisionCount = SaturatingAdd(manager->CollisionCount, 1);
    AddToKey(engine().prefs(), keys::kTotalCollisions, 1);
    if (AudioSource* alarm = manager->AlarmSound.get()) {
        if (hitClip) {
            alarm->PlayOneShot(hitClip);
        } else {
            alarm->Play();
        }
    }
    OnCountedHit();
    HitFeedback::ShowIn(engine());
    CanCollid = true;
    StartCoroutine(QuietPeriod());
    SetText(manager->CollistionCountText, std::to_string(manager->CollisionCount));
    if (manager->CollisionCount >= kCollisionsToFail) FailLevel(*manager);
}

void CollisionItem::FailLevel(ParkingManager& manager) {
    SetActive(manager.FailedMenu, true);
    FailureReason::Tell(manager.FailedMenu, FailureCause::TooManyHits);
    SetActive(manager.Controller, false);
    FreezePlayerVehicle(engine());
    AddToKey(engine().prefs(), keys::kTotalFailed, 1);
    // The manager goes at the end of the frame; until then neither its success check nor a
    // second hit in the same frame may act on the failed level.
    manager.CancelSuccessCheck();
    manager.SetEnabled(false);
    engine().Destroy(&manager);
}

Routine CollisionItem::QuietPeriod() {
    co_await WaitForSeconds{kQuietSeconds};
    CanCollid = false;
}

GW_REGISTER_COMPONENT(CollisionItem) {
    t.field("triggerManager", &CollisionItem::triggerManager)
        .field("CanCollid", &CollisionItem::CanCollid)
        .field("hitClip", &CollisionItem::hitClip);
}

}  // namespace gw
