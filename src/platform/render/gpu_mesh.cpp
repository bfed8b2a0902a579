/*
 * Builds primitive meshes on request and keeps their GPU copies in a table indexed by kind and
 * detail. Get() picks the slot and calls Upload() only when the slot has no live vertex array,
 * which is also the case after a context change.
 */
#include "platform/render/gpu_mesh.h"

#include <algorithm>
#include <cstddef>

namespace gw {

namespace {

void Upload(GpuMesh& gpu, const MeshData& mesh) {
    gpu.vertexArray = MakeVertexArray();
    gpu.vertices = MakeBuffer();
    gpu.indices = MakeBuffer();
    glBindVertexArray(gpu.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first; draws then need only the
    // vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, uv));
    // Unbound so that a later index buffer binding cannot change this mesh.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

}  // namespace

const GpuMesh& MeshCache::Get(PrimitiveKind kind, int detail) {
    // Kinds that are not round share slot 0 whatever detail is asked for; round ones clamp it, so
    // -1 becomes 0.
    detail = IsRound(kind) ? std::clamp(detail, 0, kMeshDetailLevels - 1) : 0;
    GpuMesh& gpu = meshes_[static_cast<int>(kind)][detail];
    if (!gpu.vertexArray) Upload(gpu, BuildPrimitiveMesh(kind, detail));
    return gpu;
}

}  // namespace gw
