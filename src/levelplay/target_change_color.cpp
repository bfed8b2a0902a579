/*
 * Colours a list of renderers from trigger events. Awake starts them on the base colour, then
 * "Cargo" colliders entering and leaving switch between the two colours. Every change goes through
 * Paint, which keeps no state, so the latest event decides what shows.
 */
#include "levelplay/target_change_color.h"

#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/render/authored_color.h"

namespace gw {

void targetChangeColor::Awake() {
    Instance = this;
    // Empty when made: a load already inside enters at the first physics step.
    ChangeColor();
}

void targetChangeColor::ChangeColor() {
    Paint(baseColor);
}

void targetChangeColor::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Cargo")) Paint(finishColor);
}

void targetChangeColor::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Cargo")) Paint(baseColor);
}

void targetChangeColor::Paint(const Color& color) {
    for (const Handle<MeshRenderer>& renderer : _rend) {
        // Empty slots are skipped. The colour is converted with LinearColor on the way to the
        // material, so the fields hold it unconverted.
        if (renderer) renderer->InstanceMaterial()->color = LinearColor(color);
    }
}

GW_REGISTER_COMPONENT(targetChangeColor) {
    t.field("_rend", &targetChangeColor::_rend)
        .field("baseColor", &targetChangeColor::baseColor)
        .field("finishColor", &targetChangeColor::finishColor);
    t.op("ChangeColor", &targetChangeColor::ChangeColor);
}

}  // namespace gw
