#pragma once
// One object to draw: a primitive mesh placed in the world with a shared material.

#include <glm/mat4x4.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace gw {

struct DrawItem {
    PrimitiveKind mesh = PrimitiveKind::Box;
    glm::mat4 world{1.0f};               // local-to-world, scale included
    const Material* material = nullptr;  // not owned; null draws plain grey
    int layer = 0;                       // 0..31, tested against the camera's culling mask
    bool castsShadows = true;
    bool receivesShadows = true;  // false: lit by the sun everywhere (a screen, a marking)
};

}  // namespace gw
