#include "levelplay/checkpoint.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace gw {

void Checkpoint::Awake() {
    if (pulsePart) restScale_ = pulsePart->localScale();
}

void Checkpoint::OnEnable() {
    // Each showing starts its pulse afresh, halfway between the two scales.
    pulseTime_ = 0;
}

void Checkpoint::Start() {
    FindManager();
}

void Checkpoint::FindManager() {
    if (!man) man = engine().FindObjectOfType<CheckpointManager>();
}

void Checkpoint::Update() {
    if (!pulsePart) return;
    pulseTime_ += engine().time().deltaTime;
    const float wave = std::sin(glm::two_pi<float>() * pulsesPerSecond * pulseTime_);
    const float scale = minScale + (maxScale - minScale) * (0.5f + 0.5f * wave);
    pulsePart->SetLocalScale(restScale_ * scale);
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A checkpoint shown by the level while the machine stands in it is entered before its
    // own start.
    FindManager();
    if (man) man->NextCheckpoint();
    gameObject().SetActive(false);
}

GW_REGISTER_COMPONENT(Checkpoint) {
    t.field("man", &Checkpoint::man)
        .field("pulsePart", &Checkpoint::pulsePart)
        .field("minScale", &Checkpoint::minScale)
        .field("maxScale", &Checkpoint::maxScale)
        .field("pulsesPerSecond", &Checkpoint::pulsesPerSecond);
}

}  // namespace gw
