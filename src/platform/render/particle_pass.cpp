/*
 * Draws a list of particles as soft round billboards in one instanced call. The quads are uploaded
 * as per-instance data, the vertex shader spreads each into a square facing the camera, and the
 * fragment shader rounds it off and tints it with one light shared by the whole batch. The GL
 * objects are made on the first draw that has quads and are kept for later ones.
 */
#include "platform/render/particle_pass.h"

#include <glm/geometric.hpp>

#include "platform/render/glsl_common.h"

namespace gw {

namespace {

// The quad's corners come from gl_VertexID; each instance is a ParticleQuad.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 aCenterSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
    vCorner = corner;
    vColor = aColor;
    vec3 world = aCenterSize.xyz + (uRight * corner.x + uUp * corner.y) * 0.5 * aCenterSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The corner runs from -1 to 1, so its length is 1 at the middle of a side: opacity is full up to
// 0.2, fades to nothing at 1, and the square's corners are discarded.
constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.2, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    fragColor = vec4(vColor.rgb * uLight, vColor.a * edge);
}
)";

}  // namespace

ParticlePass::ParticlePass()
    : program_("particles", std::string(kGlslVersion) + kParticleVertex,
               std::string(kGlslVersion) + kParticleFragment) {}

// Returns the number of quads drawn, 0 when the list is empty or the program is unavailable. Quads
// blend in list order; nothing is sorted here.
std::size_t ParticlePass::Draw(const FrameInfo& frame, const std::vector<ParticleQuad>& quads) {
    if (quads.empty()) return 0;
    ShaderProgram* program = program_.Get();
    if (!program) return 0;
    if (!vertexArray_) {
        vertexArray_ = MakeVertexArray();
        instances_ = MakeBuffer();
        glBindVertexArray(vertexArray_.get());
        glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
        static_assert(sizeof(ParticleQuad) == 8 * sizeof(float));
        constexpr GLsizei stride = sizeof(ParticleQuad);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
        // A divisor of 1 advances the attribute once per quad, so all four corners read the same
        // particle.
        glVertexAttribDivisor(0, 1);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(4 * sizeof(float)));
        glVertexAttribDivisor(1, 1);
    }
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleQuad)),
                 quads.data(), GL_STREAM_DRAW);

    const glm::mat4& view = frame.camera->view;
    // The rows of the view rotation are the camera's axes in world space; glm indexes by column
    // first, hence view[0][0], view[1][0], view[2][0].
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
    const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
    // Dust is matte: the sun a little from every side, and the sky's light.
    const glm::vec3 light = frame.sunRadiance * 0.45f * std::max(frame.sunToward.y, 0.2f) +
                            0.5f * (frame.lighting->ambientSky + frame.lighting->ambientGround);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles are hidden by nearer solid surfaces but write no depth, so they don't cut holes in
    // each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The zero and one factors leave the target's alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program->Use();
    program->Set("uViewProjection", frame.viewProjection);
    program->Set("uRight", right);
    program->Set("uUp", up);
    program->Set("uLight", light);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
    glDisable(GL_BLEND);
    // Depth clears obey this mask too, so it must be on again for later passes.
    glDepthMask(GL_TRUE);
    return quads.size();
}

}  // namespace gw
