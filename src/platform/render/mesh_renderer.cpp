/*
 * Enters the component in the render system's list on Awake and takes it out on OnDestroy;
 * disabling it leaves it listed, with isDrawn telling whether it should show. ToDrawItem copies
 * the current state into an item at each call, so changes to fields or transform show in the next
 * item made. The material reference may point at a shared material or at this renderer's private
 * copy.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/json_values.h"
#include "platform/core/registry.h"
#include "platform/render/authored_color.h"
#include "platform/render/render_system.h"

namespace gw {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
    // The name is read first because the move below empties the pointer.
    material.name = shared ? shared->name : std::string();
    material.asset = std::move(shared);
}

Material* MeshRenderer::InstanceMaterial() {
    // A material assigned since the last call no longer matches the copy, so a new copy is made
    // from it; otherwise the same one comes back.
    if (!instance_ || material.asset != instance_) {
        instance_ =
            material ? std::make_shared<Material>(*material.asset) : std::make_shared<Material>();
        // Only the copy's name gets the suffix; the reference keeps the name it had.
        instance_->name = material.name + " (Instance)";
        material.asset = instance_;
    }
    return instance_.get();
}

bool MeshRenderer::isDrawn() const {
    return isActiveAndEnabled() && !gameObject().isBeingDestroyed();
}

DrawItem MeshRenderer::ToDrawItem() const {
    DrawItem item;
    item.mesh = mesh;
    item.world = transform().localToWorldMatrix();
    // A plain pointer, null without a material: the item does not keep the material alive.
    item.material = material.get();
    item.layer = gameObject().layer;
    item.castsShadows = castShadows;
    item.receivesShadows = receiveShadows;
    return item;
}

void MeshRenderer::Awake() {
    if (auto* render = engine().system<RenderSystem>()) render->Add(*this);
}

void MeshRenderer::OnDestroy() {
    if (auto* render = engine().system<RenderSystem>()) render->Remove(*this);
}

nlohmann::json MeshRenderer::DumpDetail() const {
    const Material* drawn = material.get();
    if (!drawn) return nullptr;
    return {{"material", drawn->name}, {"color", WriteColor(AuthoredColor(drawn->color))}};
}

GW_REGISTER_COMPONENT(MeshRenderer) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace gw
