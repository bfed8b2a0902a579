#pragma once
// Draws the items a camera sees with the lit surface shader: opaque ones nearest first,
// then see-through ones farthest first. Items of one mesh and one material go in one
// instanced draw: opaque batches are drawn nearest batch first, each nearest object first;
// see-through ones only merge with their neighbours in the far-to-near order.

#include <array>
#include <string>
#include <vector>

#include "platform/render/draw_item.h"
#include "platform/render/frame_info.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/instance_buffer.h"
#include "platform/render/shader_on_first_use.h"
#include "platform/render/shader_program.h"
#include "platform/render/shadow_map.h"
#include "platform/render/texture.h"

namespace gw {

struct RenderStats {
    int drawn = 0;          // items drawn by the camera
    int culled = 0;         // items left out by the culling mask or outside the view
    int shadowCasters = 0;  // items drawn into the shadow map
};

class ScenePass {
  public:
    ScenePass();
    bool Init(std::string& error);
    // Draws opaque items; see-through ones wait for DrawTransparent (after the sky).
    void DrawOpaque(const FrameInfo& frame, const std::vector<DrawItem>& items, MeshCache& meshes,
                    const ShadowLookup& shadow, RenderStats& stats);
    void DrawTransparent(const FrameInfo& frame, MeshCache& meshes, const ShadowLookup& shadow);

    struct Visible {
        const DrawItem* item;
        float distance;
        bool flipped;  // drawn with the winding turned over (mirrored matrix or view)
        int detail;    // of a round mesh: as fine as its size on screen needs
    };

  private:
    struct Batch {
        const Visible* first;  // the look of the batch: mesh, material, shadows, winding
        std::size_t count;
    };
    // Puts the program for the view's shadows and the batch's reflection in use, with the
    // view's uniforms set when it was not the one in use.
    void UseProgram(const FrameInfo& frame, const ShadowLookup& shadow, bool reflective,
                    bool surfaceMap);
    void SetFrameUniforms(const FrameInfo& frame, const ShadowLookup& shadow);
    // Runs of neighbours in `sorted` that can be drawn at once become batches_.
    void GroupRuns(const std::vector<Visible>& sorted);
    // Uploads the objects of batches_ into `buffer` and draws the batches.
    void DrawBatches(const FrameInfo& frame, const ShadowLookup& shadow, MeshCache& meshes,
                     InstanceBuffer& buffer);

    ShaderOnFirstUse& ProgramFor(int shadowTaps, bool reflective, bool surfaceMap);

    static constexpr std::size_t kLitPrograms = 16;
    // by shadow filter width, then reflecting, then with a surface map
    std::array<ShaderOnFirstUse, kLitPrograms> programs_;
    ImageTexture flatSurface_;          // for surfaces without relief of their own
    ShaderProgram* program_ = nullptr;  // the one drawing now
    std::vector<Visible> opaque_;
    std::vector<Visible> transparent_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_;
    InstanceBuffer opaqueInstances_;
    InstanceBuffer transparentInstances_;
};

}  // namespace gw
