#include "platform/render/scene_picture.h"

namespace gw {

void BindScenePicture(ShaderProgram& program, const ScenePicture& picture) {
    const bool multisampled = picture.samples > 0;
    program.Set("uScene", 0);
    program.Set("uSceneSamples", kSceneSamplesUnit);
    program.Set("uSceneSampleCount", multisampled ? picture.samples : 0);
    glActiveTexture(GL_TEXTURE0 + kSceneSamplesUnit);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, multisampled ? picture.texture : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, multisampled ? 0 : picture.texture);
}

}  // namespace gw
