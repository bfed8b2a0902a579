#pragma once
// The sun's shadow map: one cascade over a box around the focus, drawn from the sun's
// side, snapped to whole texels so edges do not crawl as the camera moves. The map is drawn
// again only when the light's box has moved, or a caster by more than a fraction of a texel,
// since it was last drawn.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/draw_item.h"
#include "platform/render/frame_info.h"
#include "platform/render/framebuffer.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/instance_buffer.h"
#include "platform/render/shader_program.h"

namespace gw {

// How receivers look the shadow up; `texture` is always bindable (a lit 1 x 1 map when off).
struct ShadowLookup {
    GLuint texture = 0;
    glm::mat4 worldToMap{1.0f};
    int taps = 0;  // 0: no shadows
    float texelWorldSize = 0;
    float filterRadius = 0;  // map texels
};

class ShadowMap {
  public:
    bool Init(std::string& error);
    // Draws the casters' depth; a lookup with no taps when nothing should be shadowed.
    ShadowLookup Render(const FrameInfo& frame, const std::vector<DrawItem>& items,
                        MeshCache& meshes, int resolution, int taps, int& casters);

  private:
    ShadowLookup Unshadowed();
    // Whether no caster gathered now lies further than `distance` from where the map has it.
    bool CastersStayedWithin(float distance) const;

    std::optional<ShaderProgram> depth_;
    Framebuffer map_;
    Framebuffer unshadowed_;
    std::array<std::vector<Instance>, kPrimitiveKindCount> byMesh_;
    std::vector<Instance> all_;
    InstanceBuffer instances_;
    // What the map holds now: drawn again only when any of it changes.
    std::vector<Instance> drawn_;
    std::array<std::size_t, kPrimitiveKindCount> drawnCounts_{};
    glm::mat4 drawnLight_{0.0f};
    GLuint drawnTexture_ = 0;
    std::uint64_t drawnEpoch_ = 0;
};

}  // namespace gw
