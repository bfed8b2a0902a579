#include "platform/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/render/frustum.h"
#include "platform/render/glsl_common.h"
#include "platform/render/mesh_detail.h"

namespace gw {

namespace {

enum TextureUnit { kMainUnit = 0, kReflectionUnit = 1, kShadowUnit = 2, kSurfaceUnit = 3 };

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aWorld;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uTextureScale;
uniform vec3 uSunToward;
uniform vec3 uSunRadiance;
uniform int uPixelLights;
uniform mat4 uWorldToShadow;
uniform float uShadowTexelWorld;
uniform int uShadowTaps;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vVertexSun;
out vec3 vShadowCoord;
#ifdef SURFACE_MAP
out vec3 vAlongU;
out vec3 vAlongV;
#endif

void main() {
    vec4 world = aWorld * vec4(aPosition, 1.0);
#ifdef SURFACE_MAP
    // The ways u and v run across the face, as the primitives lay their UVs out: v up the
    // face (towards +Z on a floor), u across it.
    vec3 hint = abs(aNormal.y) > 0.9 ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 1.0, 0.0);
    vec3 alongV = normalize(hint - aNormal * dot(hint, aNormal));
    vAlongU = normalize(mat3(aWorld) * cross(aNormal, alongV));
    vAlongV = normalize(mat3(aWorld) * alongV);
#endif
    vWorldPosition = world.xyz;
    vNormal = normalize(aNormalMatrix * aNormal);
    vUv = aUv * uTextureScale;
    // Without per-pixel lights the sun is worked out here, once a vertex.
    vVertexSun = uPixelLights == 0 ? uSunRadiance * max(dot(vNormal, uSunToward), 0.0) : vec3(0.0);
    // Where the shadow map holds this point, pushed off the surface (more so where the sun
    // grazes it) against self-shadowing. The map's projection is affine, so this can be
    // worked out at the corners and spread across the face.
    vShadowCoord = vec3(0.0);
    if (uShadowTaps > 0) {
        float sunFacing = clamp(dot(vNormal, uSunToward), 0.0, 1.0);
        vec3 offset = vNormal * uShadowTexelWorld * (3.0 - 2.0 * sunFacing);
        vShadowCoord = (uWorldToShadow * vec4(world.xyz + offset, 1.0)).xyz;
    }
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vVertexSun;
in vec3 vShadowCoord;
#ifdef SURFACE_MAP
in vec3 vAlongU;
in vec3 vAlongV;
#endif
out vec4 fragColor;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform float uReflectivity;
uniform int uHasMainTex;
uniform sampler2D uMainTex;
uniform sampler2D uSurfaceTex;
uniform sampler2D uReflectionTex;
uniform vec4 uReflectionRect;
uniform vec2 uInvTargetSize;

uniform vec3 uCameraPosition;
uniform vec3 uSunToward;
uniform vec3 uSunRadiance;
uniform int uPixelLights;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uGroundHeight;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uExposure;
uniform int uDisplayColor;

uniform sampler2DShadow uShadowMap;
uniform int uShadowTaps;
uniform int uReceiveShadows;
uniform float uShadowRadius;

float SunVisibility() {
    if (kShadowAcross == 0 || uShadowTaps == 0 || uReceiveShadows == 0) return 1.0;
    vec3 coord = vShadowCoord;
    if (coord.z >= 1.0) return 1.0;
    vec2 texel = vec2(1.0) / vec2(textureSize(uShadowMap, 0));
    float spacing = kShadowAcross > 1 ? uShadowRadius / float(kShadowAcross - 1) : 0.0;
    float lit = 0.0;
    for (int y = 0; y < kShadowAcross; ++y) {
        for (int x = 0; x < kShadowAcross; ++x) {
            vec2 step = (vec2(x, y) - 0.5 * float(kShadowAcross - 1)) * spacing * texel;
            lit += texture(uShadowMap, vec3(coord.xy + step, coord.z - 0.0004));
        }
    }
    lit /= float(kShadowAcross * kShadowAcross);
    // Beyond the covered box the shadows fade out instead of stopping at a line.
    vec2 edge = abs(coord.xy * 2.0 - 1.0);
    return mix(lit, 1.0, smoothstep(0.8, 1.0, max(edge.x, edge.y)));
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uColor;
    if (uHasMainTex != 0) base *= texture(uMainTex, vUv);
    vec3 toCamera = uCameraPosition - vWorldPosition;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);
    float smoothness = uSmoothness;
#ifdef SURFACE_MAP
    // The map's brightness, and its normal turned onto the surface along the ways its u and
    // v run there.
    vec4 surface = texture(uSurfaceTex, vUv);
    base.rgb *= surface.r * 2.0;
    vec2 tilt = surface.gb * 2.0 - 1.0;
    n = normalize(vAlongU * tilt.x + vAlongV * tilt.y + n * sqrt(max(1.0 - dot(tilt, tilt), 0.0)));
    smoothness = clamp(smoothness + surface.a * 2.0 - 1.0, 0.0, 1.0);
#endif
    // Light from the sky and the ground around; and the sky seen in a smooth surface,
    // stronger at grazing angles.
    float facingCamera = max(dot(n, v), 1e-3);
    float grazing = 1.0 - facingCamera;
    float grazing2 = grazing * grazing;
    float sheen = (0.04 + 0.96 * grazing2 * grazing2 * grazing) * smoothness * smoothness;
    // Less of it at the foot of a wall, a wheel or a crate, where the ground hides half the
    // sky: a darkening over the first half metre of upright faces.
    float foot = clamp((vWorldPosition.y - uGroundHeight) * 2.0, 0.0, 1.0);
    float contact = mix(1.0, 0.55 + 0.45 * foot, step(abs(n.y), 0.7));
    vec3 color = (mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * base.rgb +
                  uAmbientSky * sheen) * contact;
    if (uPixelLights != 0) {
        float facing = dot(n, uSunToward);
        if (facing > 0.0) {
            float visible = SunVisibility();
            // Microfacets of a dielectric (paint, plastic, stone): GGX's spread of facets,
            // Schlick's Fresnel and visibility; the diffuse part keeps what is not reflected.
            vec3 h = normalize(uSunToward + v);
            float roughness = 1.0 - 0.85 * smoothness;
            float a2 = roughness * roughness;
            a2 *= a2;
            float nh = max(dot(n, h), 0.0);
            float spread = nh * nh * (a2 - 1.0) + 1.0;
            float k = roughness * roughness * 0.5;
            float seen = (facing * (1.0 - k) + k) * (facingCamera * (1.0 - k) + k);
            float turned = 1.0 - max(dot(h, v), 0.0);
            float turned2 = turned * turned;
            float fresnel = 0.04 + 0.96 * turned2 * turned2 * turned;
            float specular = a2 / (4.0 * spread * spread * seen) * fresnel;
            color += uSunRadiance * facing * visible * (base.rgb * (1.0 - fresnel) + specular);
        }
    } else {
        color += vVertexSun * base.rgb;
    }
    color += uEmission;
#ifdef REFLECTIVE
    vec2 onScreen = gl_FragCoord.xy * uInvTargetSize;
    vec3 mirrored = texture(uReflectionTex, (onScreen - uReflectionRect.xy) / uReflectionRect.zw).rgb;
    color = mix(color, UndoTonemap(mirrored) / uExposure * mix(vec3(1.0), base.rgb, 0.3), uReflectivity);
#endif
    color = mix(uFogColor, color, exp(-uFogDensity * distance));
    if (uDisplayColor != 0) color = EncodeSrgb(Tonemap(color * uExposure));
    fragColor = vec4(color, base.a);
}
)";

// Closer than this, a round item is as big as it gets on screen (the near plane is no nearer).
constexpr float kNearestDepth = 0.05f;

bool IsTransparent(const DrawItem& item) {
    return item.material && item.material->color.a < 0.999f;
}

// A material texture, unless it is the picture being drawn right now (a mirror seen in its
// own reflection would read and write one texture at once).
GLuint SampledTexture(const FrameInfo& frame, const Material& material, std::string_view property) {
    Texture* texture = material.GetTexture(property);
    if (!texture || texture == frame.target) return 0;
    return texture->GlTexture();
}

// Same mesh and detail, material, shadow receiving and winding: one instanced draw.
auto BatchOrder(const ScenePass::Visible& v) {
    return std::tuple(v.item->material, static_cast<int>(v.item->mesh), v.detail,
                      v.item->receivesShadows, v.flipped);
}

// The filter the quality levels shadow with.
constexpr int kUsualShadowTaps = 4;
constexpr int kFilterWidths = 4;

// The shadow filter's width in taps: 1, 2 or 3 across for 1, 4 or 9 taps; 0 unshadowed.
int FilterAcross(int taps) {
    return taps >= 9 ? 3 : (taps >= 4 ? 2 : (taps >= 1 ? 1 : 0));
}

// One program per filter width (none for unshadowed views), for reflecting materials and
// for materials with a surface map, each made when first drawn. Software GL runs both sides
// of a branch: with the width fixed the taps' loops unroll (or vanish), surfaces that reflect
// nothing no longer pay for reading and undoing a reflection (together about a sixth of a lit
// pixel), and flat ones not for turning a map's normals.
ShaderOnFirstUse LitProgram(int across, bool reflective, bool surfaceMap) {
    const std::string features = std::string(reflective ? "#define REFLECTIVE\n" : "") +
                                 (surfaceMap ? "#define SURFACE_MAP\n" : "") +
                                 "const int kShadowAcross = " + std::to_string(across) + ";\n";
    const std::string name =
        std::string(reflective ? "reflective " : "") + (surfaceMap ? "mapped " : "") + "lit";
    return ShaderOnFirstUse(name, std::string(kGlslVersion) + features + kLitVertex,
                            std::string(kGlslVersion) + kGlslColor + features + kLitFragment);
}

template <std::size_t... I>
std::array<ShaderOnFirstUse, sizeof...(I)> LitPrograms(std::index_sequence<I...>) {
    return {LitProgram(I % kFilterWidths, (I / kFilterWidths) % 2 == 1,
                       I / (2 * kFilterWidths) == 1)...};
}

}  // namespace

// Brightness 1, facing straight out, the material's own smoothness.
Image FlatSurface() {
    Image flat(1, 1);
    flat.SetPixel(0, 0, {128, 128, 128, 128});
    return flat;
}

ScenePass::ScenePass()
    : programs_(LitPrograms(std::make_index_sequence<kLitPrograms>())),
      flatSurface_(FlatSurface(), ImageEncoding::Linear) {}

ShaderOnFirstUse& ScenePass::ProgramFor(int shadowTaps, bool reflective, bool surfaceMap) {
    return programs_[FilterAcross(shadowTaps) + (reflective ? kFilterWidths : 0) +
                     (surfaceMap ? 2 * kFilterWidths : 0)];
}

bool ScenePass::Init(std::string& error) {
    // The kernel the quality levels use is made now, so that a broken shader shows at once.
    if (ProgramFor(kUsualShadowTaps, false, false).Get()) return true;
    error = "the lit shader does not build";
    return false;
}

void ScenePass::UseProgram(const FrameInfo& frame, const ShadowLookup& shadow, bool reflective,
                           bool surfaceMap) {
    // The program without taps serves qualities that draw no shadows; a view that goes
    // without at a quality that has them keeps to the usual one, not yet another program.
    // Should a program not build, the usual one (made at Init) draws.
    const int taps = shadow.taps > 0 || !frame.qualityShadows ? shadow.taps : kUsualShadowTaps;
    ShaderProgram* wanted = ProgramFor(taps, reflective, surfaceMap).Get();
    if (!wanted) wanted = ProgramFor(kUsualShadowTaps, false, false).Get();
    if (wanted == program_) return;
    program_ = wanted;
    SetFrameUniforms(frame, shadow);
}

void ScenePass::SetFrameUniforms(const FrameInfo& frame, const ShadowLookup& shadow) {
    const Lighting& lighting = *frame.lighting;
    program_->Use();
    program_->Set("uMainTex", kMainUnit);
    program_->Set("uReflectionTex", kReflectionUnit);
    program_->Set("uShadowMap", kShadowUnit);
    program_->Set("uSurfaceTex", kSurfaceUnit);
    program_->Set("uViewProjection", frame.viewProjection);
    program_->Set("uCameraPosition", frame.cameraPosition);
    program_->Set("uSunToward", frame.sunToward);
    program_->Set("uSunRadiance", frame.sunRadiance);
    program_->Set("uPixelLights", frame.pixelLights ? 1 : 0);
    program_->Set("uAmbientSky", lighting.ambientSky);
    program_->Set("uAmbientGround", lighting.ambientGround);
    program_->Set("uGroundHeight", lighting.groundHeight);
    program_->Set("uFogColor", frame.fogColor);
    program_->Set("uFogDensity", std::max(lighting.fogDensity, 0.0f));
    program_->Set("uExposure", frame.exposure);
    program_->Set("uDisplayColor", frame.displayColor ? 1 : 0);
    program_->Set("uInvTargetSize", 1.0f / glm::vec2(frame.sceneSize));
    program_->Set("uWorldToShadow", shadow.worldToMap);
    program_->Set("uShadowTaps", shadow.taps);
    program_->Set("uShadowTexelWorld", shadow.texelWorldSize);
    program_->Set("uShadowRadius", shadow.filterRadius);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow.texture);
}

void ScenePass::GroupRuns(const std::vector<Visible>& sorted) {
    batches_.clear();
    for (const Visible& v : sorted) {
        const Visible* last = batches_.empty() ? nullptr : batches_.back().first;
        if (!last || BatchOrder(*last) != BatchOrder(v)) {
            batches_.push_back({&v, 0});
        }
        ++batches_.back().count;
    }
}

void ScenePass::DrawBatches(const FrameInfo& frame, const ShadowLookup& shadow, MeshCache& meshes,
                            InstanceBuffer& buffer) {
    static const Material kPlainGrey = [] {
        Material grey;
        grey.color = {0.5f, 0.5f, 0.5f, 1.0f};
        return grey;
    }();
    instances_.clear();
    for (const Batch& batch : batches_) {
        for (std::size_t i = 0; i < batch.count; ++i) {
            instances_.push_back(MakeInstance(batch.first[i].item->world));
        }
    }
    buffer.Upload(instances_);
    std::size_t start = 0;
    program_ = nullptr;  // every pass sets its view's uniforms on the programs it draws with
    for (const Batch& batch : batches_) {
        const DrawItem& item = *batch.first->item;
        const Material& material = item.material ? *item.material : kPlainGrey;
        GLuint mainTexture = SampledTexture(frame, material, kMainTex);
        GLuint reflection = SampledTexture(frame, material, kReflectionTex);
        // Where surfaces show relief, every one is drawn with the program that reads it (a flat
        // map for a surface without one): one program for the frame, whose shader software GL
        // compiles once, on the first frame, instead of two.
        GLuint surface = 0;
        if (frame.surfaceRelief) {
            surface = SampledTexture(frame, material, kSurfaceTex);
            if (!surface) surface = flatSurface_.GlTexture();
        }
        UseProgram(frame, shadow, reflection != 0, surface != 0);
        program_->Set("uColor", material.color);
        program_->Set("uEmission", material.emission);
        program_->Set("uSmoothness", std::clamp(material.smoothness, 0.0f, 1.0f));
        program_->Set("uReflectivity", std::clamp(material.reflectivity, 0.0f, 1.0f));
        program_->Set("uTextureScale", material.textureScale);
        program_->Set("uReceiveShadows", item.receivesShadows ? 1 : 0);
        program_->Set("uHasMainTex", mainTexture ? 1 : 0);
        program_->Set("uReflectionRect", material.reflectionRect);
        glActiveTexture(GL_TEXTURE0 + kMainUnit);
        glBindTexture(GL_TEXTURE_2D, mainTexture);
        glActiveTexture(GL_TEXTURE0 + kReflectionUnit);
        glBindTexture(GL_TEXTURE_2D, reflection);
        glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
        glBindTexture(GL_TEXTURE_2D, surface);
        glFrontFace(batch.first->flipped ? GL_CCW : GL_CW);
        buffer.Draw(meshes.Get(item.mesh, batch.first->detail), start, batch.count);
        start += batch.count;
    }
}

void ScenePass::DrawOpaque(const FrameInfo& frame, const std::vector<DrawItem>& items,
                           MeshCache& meshes, const ShadowLookup& shadow, RenderStats& stats) {
    opaque_.clear();
    transparent_.clear();
    Frustum frustum(frame.viewProjection);
    // Pixels a metre spans at unit depth (perspective) or at any depth (orthographic).
    const glm::mat4& projection = frame.camera->projection;
    const float pixelsPerMetre = projection[1][1] * 0.5f * static_cast<float>(frame.sceneSize.y);
    const bool perspective = projection[3][3] == 0.0f;
    for (const DrawItem& item : items) {
        const MeshBounds& local = PrimitiveBounds(item.mesh);
        BoundingSphere bounds = WorldBounds(item.world, local.min, local.max);
        if (!InCullingMask(frame.camera->cullingMask, item.layer) || !frustum.Intersects(bounds)) {
            ++stats.culled;
            continue;
        }
        float distance = glm::length(bounds.centre - frame.cameraPosition);
        // A mirrored world matrix (negative scale) turns the winding over once more.
        bool flipped = (glm::determinant(glm::mat3(item.world)) < 0) != frame.camera->invertCulling;
        int detail = 0;
        if (float radius = RoundRadius(item.mesh, item.world); radius > 0) {
            // Measured at the item's nearest depth, so it is never drawn coarser than it shows.
            float depth =
                glm::dot(bounds.centre - frame.cameraPosition, frame.cameraForward) - bounds.radius;
            float scale = perspective ? 1.0f / std::max(depth, kNearestDepth) : 1.0f;
            detail = MeshDetailFor(radius * pixelsPerMetre * scale);
        }
        (IsTransparent(item) ? transparent_ : opaque_)
            .push_back({&item, distance, flipped, detail});
    }
    stats.drawn = static_cast<int>(opaque_.size() + transparent_.size());

    // Batches together, each nearest object first; then the batches nearest first, so the
    // depth test spares most of what lies behind.
    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
        auto ka = BatchOrder(a), kb = BatchOrder(b);
        return ka != kb ? ka < kb : a.distance < b.distance;
    });
    GroupRuns(opaque_);
    std::sort(batches_.begin(), batches_.end(),
              [](const Batch& a, const Batch& b) { return a.first->distance < b.first->distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawBatches(frame, shadow, meshes, opaqueInstances_);
}

void ScenePass::DrawTransparent(const FrameInfo& frame, MeshCache& meshes,
                                const ShadowLookup& shadow) {
    if (transparent_.empty()) return;
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
    GroupRuns(transparent_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends over what is behind; alpha gathers coverage, so the sky mask sees glass.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    DrawBatches(frame, shadow, meshes, transparentInstances_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

}  // namespace gw
