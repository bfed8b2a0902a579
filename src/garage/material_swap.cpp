/*
 * Replaces one material with another in the renderers below this object, matching by identity, so
 * a separate material that merely looks the same is kept.
 */
#include "garage/material_swap.h"

#include "platform/core/registry.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

void MaterialSwap::Awake() {
    if (!from || !to) return;
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        if (renderer->material.get() == from.get()) renderer->material = to;
    }
}

GW_REGISTER_COMPONENT(MaterialSwap) {
    t.field("from", &MaterialSwap::from).field("to", &MaterialSwap::to);
}

}  // namespace gw
