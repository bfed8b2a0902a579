#include "platform/render/shadow_map.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/frustum.h"
#include "platform/render/glsl_common.h"

namespace gw {

namespace {

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aWorld;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (aWorld * vec4(aPosition, 1.0)); }
)";
constexpr const char* kDepthFragment = "void main() {}\n";

// Casters above the covered box (a crane jib, a tall wall) still throw shadows into it.
constexpr float kCasterReach = 60.0f;

// The map is drawn again once a caster has moved by more than this part of a texel: a machine
// at rest trembles by hundredths of a millimetre under its suspension, which no texel shows.
constexpr float kUnseenShift = 0.125f;

// How far any point within `reach` of an item's origin (in its own units) moved between the
// two placements: at most the shift of the origin plus that of each scaled axis.
float Displacement(const glm::mat4& a, const glm::mat4& b, float reach) {
    const glm::mat4 d = a - b;
    return glm::length(glm::vec3(d[3])) +
           reach * (glm::length(glm::vec3(d[0])) + glm::length(glm::vec3(d[1])) +
                    glm::length(glm::vec3(d[2])));
}

float LocalReach(PrimitiveKind kind) {
    const MeshBounds& bounds = PrimitiveBounds(kind);
    const glm::vec3 far = glm::max(glm::abs(bounds.min), glm::abs(bounds.max));
    return std::max(far.x, std::max(far.y, far.z));
}

const glm::mat4 kToTexture =
    glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

}  // namespace

bool ShadowMap::Init(std::string& error) {
    depth_ = ShaderProgram::Build("shadow depth", std::string(kGlslVersion) + kDepthVertex,
                                  std::string(kGlslVersion) + kDepthFragment, error);
    return depth_.has_value();
}

ShadowLookup ShadowMap::Unshadowed() {
    if (!unshadowed_.id() && unshadowed_.Ensure({{1, 1}, 0, GL_DEPTH_COMPONENT16, 0, true})) {
        unshadowed_.Bind();
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    ShadowLookup lookup;
    lookup.texture = unshadowed_.depthTexture();
    return lookup;
}

// Compares the casters gathered now with those the map holds, kind by kind in the same order.
bool ShadowMap::CastersStayedWithin(float distance) const {
    if (all_.size() != drawn_.size()) return false;
    std::size_t at = 0;
    for (int kind = 0; kind < kPrimitiveKindCount; ++kind) {
        const float reach = LocalReach(static_cast<PrimitiveKind>(kind));
        for (std::size_t end = at + byMesh_[kind].size(); at < end; ++at) {
            if (Displacement(all_[at].world, drawn_[at].world, reach) > distance) return false;
        }
    }
    return true;
}

ShadowLookup ShadowMap::Render(const FrameInfo& frame, const std::vector<DrawItem>& items,
                               MeshCache& meshes, int resolution, int taps, int& casters) {
    casters = 0;
    const ShadowSettings& settings = frame.lighting->shadows;
    if (taps <= 0 || resolution <= 0 || !settings.enabled || !frame.pixelLights ||
        settings.distance <= 0) {
        return Unshadowed();
    }
    // 16 bits hold the light's depth range to millimetres at half the memory of 24.
    if (!map_.Ensure({{resolution, resolution}, 0, GL_DEPTH_COMPONENT16, 0, true})) {
        return Unshadowed();
    }

    float reach = settings.distance;
    glm::vec3 focus =
        settings.focus.value_or(frame.cameraPosition + frame.cameraForward * reach * 0.5f);
    glm::vec3 toward = frame.sunToward;
    glm::vec3 up = std::abs(toward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 turn = glm::lookAt(glm::vec3(0), -toward, up);
    // Whole texels only: the map slides in steps that the filtered edges hide, and stays
    // put (so it need not be drawn again) while the focus moves less than a texel.
    float texel = 2.0f * reach / resolution;
    glm::vec3 centre = glm::floor(glm::vec3(turn * glm::vec4(focus, 1.0f)) / texel) * texel;
    glm::mat4 lightView = glm::translate(glm::mat4(1.0f), -centre) * turn;
    glm::mat4 lightProjection =
        glm::ortho(-reach, reach, -reach, reach, -(reach + kCasterReach), reach);
    glm::mat4 lightViewProjection = lightProjection * lightView;

    // Depth alone does not care for materials: one draw per mesh kind.
    Frustum lightVolume(lightViewProjection);
    for (std::vector<Instance>& kind : byMesh_) kind.clear();
    for (const DrawItem& item : items) {
        if (!item.castsShadows || !InCullingMask(frame.camera->cullingMask, item.layer)) continue;
        if (item.material && item.material->color.a < 0.5f) continue;  // glass lets light through
        const MeshBounds& local = PrimitiveBounds(item.mesh);
        if (!lightVolume.Intersects(WorldBounds(item.world, local.min, local.max))) continue;
        // The depth pass reads the world matrix only.
        byMesh_[static_cast<int>(item.mesh)].push_back(Instance{item.world});
        ++casters;
    }
    all_.clear();
    std::array<std::size_t, kPrimitiveKindCount> counts{};
    for (int kind = 0; kind < kPrimitiveKindCount; ++kind) {
        all_.insert(all_.end(), byMesh_[kind].begin(), byMesh_[kind].end());
        counts[kind] = byMesh_[kind].size();
    }
    ShadowLookup lookup;
    lookup.texture = map_.depthTexture();
    lookup.worldToMap = kToTexture * lightViewProjection;
    lookup.taps = taps;
    lookup.texelWorldSize = texel;
    lookup.filterRadius = settings.softness;
    // The same casters in the same places under the same light: the map already holds them.
    const bool unchanged = lookup.texture == drawnTexture_ && CurrentGlEpoch() == drawnEpoch_ &&
                           lightViewProjection == drawnLight_ && counts == drawnCounts_ &&
                           CastersStayedWithin(kUnseenShift * texel);
    if (unchanged) return lookup;
    drawnTexture_ = lookup.texture;
    drawnEpoch_ = CurrentGlEpoch();
    drawnLight_ = lightViewProjection;
    drawnCounts_ = counts;

    map_.Bind();
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin parts (planes, sheet metal) cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_->Use();
    depth_->Set("uViewProjection", lightViewProjection);
    instances_.Upload(all_);
    drawn_.swap(all_);  // what the map holds; all_ is gathered anew next time
    std::size_t start = 0;
    for (int kind = 0; kind < kPrimitiveKindCount; ++kind) {
        const std::size_t count = byMesh_[kind].size();
        instances_.Draw(meshes.Get(static_cast<PrimitiveKind>(kind)), start, count);
        start += count;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return lookup;
}

}  // namespace gw
