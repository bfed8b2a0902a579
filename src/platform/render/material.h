#pragma once
// How a surface looks, as plain data. Renderers share materials by pointer, so a change
// to one material (the body colour of a machine) shows on every object that uses it.
//
// Textures are held under property names. A property may be declared with no texture yet
// (a mirror material declares "_ReflectionTex" and receives its picture every frame).
//   "_MainTex"        multiplies the colour, sampled at the mesh UVs x textureScale
//   "_SurfaceTex"     a surface's brightness (multiplying the colour too), relief and
//                     finish (surface_patterns.h), at the same UVs
//   "_ReflectionTex"  a render texture drawn from the mirrored view, sampled at the
//                     pixel's place within `reflectionRect` of the screen and mixed in
//                     by `reflectivity`

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/lighting.h"
#include "platform/render/texture.h"

namespace gw {

inline constexpr std::string_view kMainTex = "_MainTex";
inline constexpr std::string_view kReflectionTex = "_ReflectionTex";
inline constexpr std::string_view kSurfaceTex = "_SurfaceTex";

struct Material {
    std::string name;
    glm::vec4 color{1};          // linear RGBA; alpha below 1 draws see-through (glass)
    glm::vec3 emission{0};       // linear light given off; above 1 it blooms (lamps, beacons)
    float smoothness = 0.3f;     // 0 matte (dirt) .. 1 glossy (paint, glass)
    float reflectivity = 0.85f;  // share of "_ReflectionTex" in the final colour
    // The part of the screen "_ReflectionTex" shows (x, y, width, height, 0..1 from the lower
    // left): a mirror's picture is drawn for the place the mirror takes on the screen.
    glm::vec4 reflectionRect{0, 0, 1, 1};
    glm::vec2 textureScale{1};  // tiling of "_MainTex" and "_SurfaceTex"
    std::string pattern;        // the preset "_MainTex" was made from ("bricks"); empty: none
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    // Set on sky materials: a scene's or a camera's sky, not a surface.
    std::optional<SkyMaterial> sky;

    bool HasTexture(std::string_view property) const { return textures.contains(property); }
    // Null when the property is absent or holds no texture yet.
    Texture* GetTexture(std::string_view property) const;
    // Declares the property if needed; a null texture leaves it declared and empty.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
};

}  // namespace gw
