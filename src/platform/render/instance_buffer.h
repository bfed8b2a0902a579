#pragma once
// Instanced drawing: many objects of one mesh and one material in a single draw call. Each
// object's world matrix and normal matrix go into a buffer streamed once per pass; a draw
// reads a run of it.
//
//   buffer.Upload(instances);            // every object of the pass, batch after batch
//   buffer.Draw(mesh, first, count);     // one batch

#include <cstddef>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/gl_object.h"
#include "platform/render/gpu_mesh.h"

namespace gw {

// Vertex attribute locations of the per-object data (after position, normal and UV).
inline constexpr GLuint kInstanceWorldLocation = 3;   // mat4: locations 3..6
inline constexpr GLuint kInstanceNormalLocation = 7;  // mat3: locations 7..9

struct Instance {
    glm::mat4 world{1.0f};
    glm::mat3 normal{1.0f};  // the inverse transpose of the world matrix's linear part
};

Instance MakeInstance(const glm::mat4& world);

class InstanceBuffer {
  public:
    // Replaces what the draws that follow read.
    void Upload(const std::vector<Instance>& instances);
    // `count` copies of `mesh`, objects `first` onwards of the last upload.
    void Draw(const GpuMesh& mesh, std::size_t first, std::size_t count);

  private:
    GlName buffer_;
};

}  // namespace gw
