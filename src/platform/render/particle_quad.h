#pragma once
// One particle as the renderer draws it: a soft round puff facing the camera.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gw {

struct ParticleQuad {
    glm::vec3 center{0};
    float size = 1;      // metres across
    glm::vec4 color{1};  // linear albedo; alpha is the puff's opacity at its middle
};

}  // namespace gw
