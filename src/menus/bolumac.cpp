/*
 * Start shows the one panel the scene assigns; nothing here hides it again.
 */
#include "menus/bolumac.h"

#include "levelplay/scene_refs.h"
#include "platform/core/registry.h"

namespace gw {

void bolumac::Start() {
    SetActive(panel, true);
}

GW_REGISTER_COMPONENT(bolumac) {
    t.field("panel", &bolumac::panel);
}

}  // namespace gw
