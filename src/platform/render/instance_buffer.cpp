/*
 * Streams per-object matrices to the GPU and draws runs of them with one instanced call each.
 * Upload() must come before the Draw() calls that read it; Draw() then points the mesh's vertex
 * array at the wanted run.
 */
#include "platform/render/instance_buffer.h"

#include <glm/matrix.hpp>

#include "platform/render/frame_profile.h"

namespace gw {

// The inverse transpose keeps normals perpendicular to surfaces under uneven scale. The matrix
// must be invertible, so no axis may be scaled to 0.
Instance MakeInstance(const glm::mat4& world) {
    return {world, glm::transpose(glm::inverse(glm::mat3(world)))};
}

void InstanceBuffer::Upload(const std::vector<Instance>& instances) {
    if (!buffer_) buffer_ = MakeBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    // A fresh store each time, so the driver never waits for draws still reading the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::Draw(const GpuMesh& mesh, std::size_t first, std::size_t count) {
    if (count == 0 || !buffer_) return;
    glBindVertexArray(mesh.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    // GL 3.3 draws have no first-instance argument, so the attribute pointers themselves start at
    // object `first`. They are set on each draw because the mesh's vertex array keeps those of the
    // previous one.
    const std::size_t base = first * sizeof(Instance);
    auto column = [base](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offset));
        // Advances once per object instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // An attribute holds at most four floats, so a matrix takes one location per column: world
    // column 2 goes to 3 + 2 = 5.
    for (GLuint i = 0; i < 4; ++i) {
        column(kInstanceWorldLocation + i, 4, offsetof(Instance, world) + i * sizeof(glm::vec4));
    }
    for (GLuint i = 0; i < 3; ++i) {
        column(kInstanceNormalLocation + i, 3, offsetof(Instance, normal) + i * sizeof(glm::vec3));
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    CountDraw(mesh.indexCount * static_cast<GLsizei>(count));
}

}  // namespace gw
