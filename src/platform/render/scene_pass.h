#pragma once
// Draws the items a camera sees with the lit surface shader: opaque ones nearest first,
// then see-through ones farthest first.

#include <optional>
#include <string>
#include <vector>

#include "platform/render/draw_item.h"
#include "platform/render/frame_info.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/shader_program.h"
#include "platform/render/shadow_map.h"

namespace gw {

struct RenderStats {
    int drawn = 0;          // items drawn by the camera
    int culled = 0;         // items left out by the culling mask or outside the view
    int shadowCasters = 0;  // items drawn into the shadow map
};

class ScenePass {
  public:
    bool Init(std::string& error);
    // Draws opaque items; see-through ones wait for DrawTransparent (after the sky).
    void DrawOpaque(const FrameInfo& frame, const std::vector<DrawItem>& items, MeshCache& meshes,
                    const ShadowLookup& shadow, RenderStats& stats);
    void DrawTransparent(const FrameInfo& frame, MeshCache& meshes, const ShadowLookup& shadow);

  private:
    struct Visible {
        const DrawItem* item;
        float distance;
    };
    void SetFrameUniforms(const FrameInfo& frame, const ShadowLookup& shadow);
    void DrawItemNow(const FrameInfo& frame, const DrawItem& item, MeshCache& meshes);

    std::optional<ShaderProgram> program_;
    std::vector<Visible> opaque_;
    std::vector<Visible> transparent_;
};

}  // namespace gw
