#pragma once
// Primitive meshes on the GPU: each kind is uploaded once, on first use in a context.

#include <array>

#include "platform/render/gl_object.h"
#include "platform/render/mesh.h"

namespace gw {

struct GpuMesh {
    GlName vertexArray;
    GlName vertices;
    GlName indices;
    GLsizei indexCount = 0;
};

class MeshCache {
  public:
    const GpuMesh& Get(PrimitiveKind kind, int detail = 0);

  private:
    std::array<std::array<GpuMesh, kMeshDetailLevels>, kPrimitiveKindCount> meshes_;
};

}  // namespace gw
