/*
 * Moves a route along by one index into the checkpoint list. Start launches a coroutine that hides
 * the whole list, waits out the first frame, then finds the guide light and aims it. After that
 * NextCheckpoint is the way in: it changes the index, the shown checkpoint and the light's target
 * together.
 */
#include "levelplay/checkpoint_manager.h"

#include "levelplay/saved_game.h"
#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void CheckpointManager::Start() {
    StartCoroutine(Begin());
}

Routine CheckpointManager::Begin() {
    HideAll();
    // The machine is made during the first frame of the level.
    co_await WaitForEndOfFrame{};
    // The machine's parts carry its tag too; the light sits on the machine itself.
    for (GameObject* player : engine().FindGameObjectsWithTag("Player")) {
        // Tagged objects without the light component are passed over, and the first light found
        // wins.
        if (auto* light = player->GetComponent<FlashLight>()) {
            fLight = light;
            break;
        }
    }
    PointLightAt(CheckpointAt(currentCheckpoint));
    if (fLight) fLight->isActive = true;
}

void CheckpointManager::NextCheckpoint() {
    currentCheckpoint = SaturatingAdd(currentCheckpoint, 1);
    HideAll();
    GameObject* next = CheckpointAt(currentCheckpoint);
    // Past the end of the list, or at an empty handle, everything stays hidden: counting from 0
    // with three checkpoints, the third call makes the index 3 and CheckpointAt gives null.
    if (!next) return;
    next->SetActive(true);
    PointLightAt(next);
}

void CheckpointManager::HideAll() {
    for (const Handle<GameObject>& checkpoint : checkpoints) SetActive(checkpoint, false);
}

GameObject* CheckpointManager::CheckpointAt(int index) const {
    if (index < 0 || index >= static_cast<int>(checkpoints.size())) return nullptr;
    return checkpoints[index].get();
}

void CheckpointManager::PointLightAt(GameObject* checkpoint) {
    if (fLight && checkpoint) fLight->tTarget = &checkpoint->transform();
}

GW_REGISTER_COMPONENT(CheckpointManager) {
    t.field("currentCheckpoint", &CheckpointManager::currentCheckpoint)
        .field("checkpoints", &CheckpointManager::checkpoints)
        .field("fLight", &CheckpointManager::fLight);
    t.op("NextCheckpoint", &CheckpointManager::NextCheckpoint);
}

}  // namespace gw
