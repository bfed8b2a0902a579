/*
 * Each helper tests its reference first, so level code can call them in sequence without checks of
 * its own.
 */
#include "levelplay/scene_refs.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"

namespace gw {

void SetActive(const Handle<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(const Handle<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetLabelObjectActive(const Handle<Text>& label, bool active) {
    if (label) label->gameObject().SetActive(active);
}

void FreezePlayerVehicle(Engine& engine) {
    GameObject* player = engine.FindWithTag("Player");
    if (!player) return;
    // A kinematic body no longer answers to forces or impacts, so the vehicle stays where it is.
    if (auto* body = player->GetComponent<Rigidbody>()) body->SetKinematic(true);
}

}  // namespace gw
