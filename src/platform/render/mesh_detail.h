#pragma once
// How finely a round primitive is drawn: as coarse as it can be while its outline stays
// within half a pixel of the true shape, so thin rods and far wheels cost a few triangles
// and a wheel close up keeps its full roundness.

#include <glm/mat4x4.hpp>

#include "platform/render/mesh.h"

namespace gw {

// The detail level for a round radius of this many pixels (on screen or in a shadow map).
int MeshDetailFor(float roundRadiusPixels);

// The radius of a round item's outline in metres; 0 for flat kinds.
float RoundRadius(PrimitiveKind kind, const glm::mat4& world);

}  // namespace gw
