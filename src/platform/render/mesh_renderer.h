#pragma once
// Draws its object's transform as a primitive mesh with a shared material. Renderers of one
// material share it, so a colour change to the material shows on all of them; the renderer
// draws while it is enabled and its object active, on the object's layer.
//
//   {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "material": "material:rubber",
//    "castShadows": true, "receiveShadows": true}}

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ui_hooks.h"
#include "platform/render/draw_item.h"
#include "platform/render/render_assets.h"

namespace gw {

template <>
struct EnumTable<PrimitiveKind> {
    static constexpr const auto& entries = kPrimitiveKindNames;
};

class MeshRenderer : public Component, public DumpDetails {
  public:
    PrimitiveKind mesh = PrimitiveKind::Box;
    AssetRef<Material> material;  // none draws plain grey
    bool castShadows = true;
    bool receiveShadows = true;

    Material* sharedMaterial() const { return material.get(); }
    void SetSharedMaterial(std::shared_ptr<Material> shared);
    // This renderer's own copy of its material (white without one), made on the first call,
    // so that a change shows on this object alone.
    Material* InstanceMaterial();

    // Enabled, on an active object that is not being destroyed.
    bool isDrawn() const;
    DrawItem ToDrawItem() const;

    // The material drawn with and its colour as a colour picker shows it.
    nlohmann::json DumpDetail() const override;

    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<Material> instance_;
};

}  // namespace gw
