/*
 * Packs line segments into one vertex buffer and draws them in a single call, blended over the
 * target. Draw() gets its program first, then repacks and uploads all lines on each call, so
 * nothing about the lines is kept between calls except the storage.
 */
#include "platform/render/line_pass.h"

#include "platform/render/glsl_common.h"

namespace gw {

namespace {

constexpr int kFloatsPerVertex = 7;  // position, colour

constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

LinePass::LinePass()
    : program_("lines", std::string(kGlslVersion) + kLineVertex,
               std::string(kGlslVersion) + kLineFragment) {}

// Leaves the target untouched when there are no lines or no program is available.
void LinePass::Draw(const glm::mat4& viewProjection, const std::vector<LineSegment>& lines,
                    GLuint target, glm::ivec2 targetSize) {
    if (lines.empty()) return;
    ShaderProgram* program = program_.Get();
    if (!program) return;
    // Clearing keeps the capacity, so later calls with no more lines than before need no
    // allocation. Two lines take 2 * 2 * 7 = 28 floats.
    packed_.clear();
    packed_.reserve(lines.size() * 2 * kFloatsPerVertex);
    for (const LineSegment& line : lines) {
        for (const glm::vec3& end : {line.from, line.to}) {
            packed_.insert(packed_.end(), {end.x, end.y, end.z, line.color.r, line.color.g,
                                           line.color.b, line.color.a});
        }
    }
    // Also true after a context change, when the old names read as 0. The buffer must be bound
    // before the attribute pointers are set, since each pointer records the buffer bound at that
    // moment.
    if (!vertexArray_) {
        vertexArray_ = MakeVertexArray();
        vertices_ = MakeBuffer();
        glBindVertexArray(vertexArray_.get());
        glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
        // 28 bytes per vertex: three floats of position, then four of colour starting at byte 12.
        // This must match the packing order above and the shader's locations.
        constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
    }
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(float)),
                 packed_.data(), GL_STREAM_DRAW);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, targetSize.x, targetSize.y);
    // Without a depth test the lines show over everything already in the picture.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program->Use();
    program->Set("uViewProjection", viewProjection);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
    // Only blending is switched back. Depth test and culling stay off, and the target and viewport
    // stay set, so whatever draws next must set the state it needs.
    glDisable(GL_BLEND);
}

}  // namespace gw
