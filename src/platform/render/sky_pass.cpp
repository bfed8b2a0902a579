/*
 * Paints a gradient sky with the sun's haze, halo and disc in one full-screen triangle on the far
 * plane, so that the depth test keeps it off nearer objects. The vertex shader takes the picture's
 * corners back to the world, and the fragment shader turns the interpolated points into a view
 * direction that decides the colour. Init has to succeed before Draw, which uses the program and
 * the frame's sky unchecked.
 */
#include "platform/render/sky_pass.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace gw {

namespace {

// The points of the near and the far plane under each corner of the picture: linear in the
// picture, so they interpolate exactly and no pixel has to work them out again.
constexpr const char* kSkyVertex = R"(
uniform mat4 uClipToWorld;
out vec4 vNear;
out vec4 vFar;
void main() {
    vec2 ndc = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNear = uClipToWorld * vec4(ndc, -1.0, 1.0);
    vFar = uClipToWorld * vec4(ndc, 1.0, 1.0);
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Alpha 0 marks the sky for the sun shafts.
constexpr const char* kSkyFragment = R"(
in vec4 vNear;
in vec4 vFar;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform float uSunCos;
uniform int uDisplayColor;
uniform float uExposure;

void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);

    float up = clamp(dir.y, 0.0, 1.0);
    float down = clamp(-dir.y, 0.0, 1.0);
    float open = 1.0 - up;
    open *= open;
    vec3 sky = mix(uHorizon, uTop, 1.0 - open * open);
    vec3 ground = mix(uHorizon, uGround, sqrt(min(down * 5.0, 1.0)));
    vec3 color = dir.y >= 0.0 ? sky : ground;

    float toSun = max(dot(dir, uSunToward), 0.0);
    float aboveHorizon = smoothstep(-0.02, 0.02, dir.y);
    // Wide haze, a tighter halo and the disc itself, bright enough to bloom.
    float haze = toSun * toSun;
    haze *= haze * haze;
    // toSun to the 180th power from squares: a power costs software GL several times more.
    float t4 = toSun * toSun;
    t4 *= t4;
    float t16 = t4 * t4;
    t16 *= t16;
    float t32 = t16 * t16;
    float halo = t32 * t32;
    halo *= halo * t32 * t16 * t4;
    color += uSunColor * (0.22 * haze + 0.6 * halo) * mix(0.4, 1.0, aboveHorizon);
    float disc = smoothstep(uSunCos - 0.00006, uSunCos + 0.00002, dot(dir, uSunToward));
    color += uSunColor * disc * aboveHorizon * 24.0;
    if (uDisplayColor != 0) color = EncodeSrgb(Tonemap(color * uExposure));
    fragColor = vec4(color, 0.0);
}
)";

}  // namespace

bool SkyPass::Init(std::string& error) {
    // The vertex source gets its version line here; the fragment source relies on
    // FullscreenFragmentSource for fragColor and the colour functions.
    program_ = ShaderProgram::Build("sky", std::string(kGlslVersion) + kSkyVertex,
                                    FullscreenFragmentSource(kSkyFragment), error);
    return program_.has_value();
}

void SkyPass::Draw(const FrameInfo& frame, FullscreenTriangle& triangle) {
    const SkyMaterial& sky = *frame.sky;
    program_->Use();
    program_->Set("uClipToWorld", glm::inverse(frame.viewProjection));
    program_->Set("uTop", sky.topColor);
    program_->Set("uHorizon", sky.horizonColor);
    program_->Set("uGround", sky.groundColor);
    program_->Set("uSunToward", frame.sunToward);
    program_->Set("uSunColor", frame.sunRadiance);
    // The size is an angle in degrees from the disc's centre to its rim; as a cosine it compares
    // directly with the shader's dot product.
    program_->Set("uSunCos", std::cos(glm::radians(sky.sunSize)));
    program_->Set("uDisplayColor", frame.displayColor ? 1 : 0);
    program_->Set("uExposure", frame.exposure);
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth is exactly 1, the value a depth buffer is normally cleared to, so
    // GL_LESS would reject the sky there.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    triangle.Draw();
    // glClear obeys the depth mask too, so leaving it off would stop a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

}  // namespace gw
