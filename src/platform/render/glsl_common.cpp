/*
 * Draws the full-screen triangle without vertex data, making its vertex array again after a
 * context change.
 */
#include "platform/render/glsl_common.h"

#include "platform/render/frame_profile.h"

namespace gw {

void FullscreenTriangle::Draw() {
    if (!vertexArray_) vertexArray_ = MakeVertexArray();
    glBindVertexArray(vertexArray_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
}

}  // namespace gw
