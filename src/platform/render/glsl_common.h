#pragma once
// GLSL shared by the passes: the version line, the full-screen triangle and colour maths.

#include <string>

#include "platform/render/gl_object.h"

namespace gw {

inline constexpr const char* kGlslVersion = "#version 330 core\n";

// Scene colour is linear and may exceed 1; the screen holds tone-mapped sRGB. Render
// textures hold screen colours too, so reading one back into the scene undoes both.
inline constexpr const char* kGlslColor = R"(
// A filmic curve (Narkowicz's fit of ACES) applied to the brightest channel, so colours
// keep their hue and saturation as they brighten.
float FilmicCurve(float x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
float UndoFilmicCurve(float y) {
    y = clamp(y, 0.0, 0.99);
    float a = 2.43 * y - 2.51, b = 0.59 * y - 0.03, c = 0.14 * y;
    return (-b - sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
}
vec3 Tonemap(vec3 x) {
    x = max(x, vec3(0.0));
    float peak = max(x.r, max(x.g, x.b));
    return peak > 0.0 ? x * (FilmicCurve(peak) / peak) : vec3(0.0);
}
vec3 UndoTonemap(vec3 y) {
    float peak = max(y.r, max(y.g, y.b));
    return peak > 0.0 ? y * (UndoFilmicCurve(peak) / peak) : vec3(0.0);
}
// Within a quarter of an 8-bit step of the exact curve, from square roots (cheap on
// software GL) instead of a power.
vec3 EncodeSrgb(vec3 c) {
    vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
    vec3 curve = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;
    return mix(c * 12.92, curve, step(0.0031308, c));
}
vec3 DecodeSrgb(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
)";

// Covers the target with one triangle at the far plane; vUv runs 0..1 across the target.
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline std::string FullscreenVertexSource() {
    return std::string(kGlslVersion) + kFullscreenVertex;
}
// A full-screen fragment stage with the colour functions in front of `body`.
inline std::string FullscreenFragmentSource(const char* body) {
    return std::string(kGlslVersion) + kGlslColor + "in vec2 vUv;\nout vec4 fragColor;\n" + body;
}

// Core profile draws need a vertex array even when the vertices come from gl_VertexID.
class FullscreenTriangle {
  public:
    void Draw();

  private:
    GlName vertexArray_;
};

}  // namespace gw
