#pragma once
// The render asset kinds scene files name: "material:NAME" (assets/materials/NAME.json)
// and "rendertexture:NAME" (a 512 x 512 picture made on first mention and shared by name,
// so a camera can draw into it and a material show it).
//
// A material file, every key optional; colours as a colour picker writes them (sRGB):
//   {"color": "#F2B705" or [r, g, b(, a)],   alpha below 1 is see-through
//    "emission": colour, "emissionStrength": 1,   light given off; above 1 it blooms
//    "smoothness": 0.3, "reflectivity": 0.85,
//    "pattern": "dirt" (or "texture"),   a surface made in code: its colour as "_MainTex"
//        and its relief and finish as "_SurfaceTex" (surface_patterns.h), either a preset
//        name: noise, dirt, gravel, asphalt, grass, concrete, bricks, corrugated, paint,
//        tread, glass, windows, stripes, checker (flat, a test pattern)
//        or {"type": PRESET, "colors": [c1, c2], "count": n, "variation": v, "seed": s,
//            "size": pixels} to change a preset,
//    "textureScale": 4 or [4, 2],   tiling of "_MainTex"
//    "textures": {"_ReflectionTex": null, "_MainTex": "rendertexture:rear"}}
// A sky material: {"shader": "sky", "topColor", "horizonColor", "groundColor": colours,
// "sunSize": degrees, "sunShare": 1 (of the sun's light that comes through the cloud),
// "lightColor": colour (tints the light under this sky)}. Unknown keys and bad values are refused
// with the file's name.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/assets.h"
#include "platform/core/field_traits.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"

namespace gw {

template <>
struct AssetTraits<Material> {
    static constexpr std::string_view prefix = "material";
};

template <>
struct AssetTraits<RenderTexture> {
    static constexpr std::string_view prefix = "rendertexture";
};

inline constexpr int kNamedRenderTextureSize = 512;

// `where` names the source in errors (the file).
std::shared_ptr<Material> ParseMaterial(const Json& spec, const std::string& name,
                                        const std::string& where, AssetLibrary& library);
// Null when the file does not exist; LoadError naming the file when it is bad.
std::shared_ptr<Material> LoadMaterialFile(AssetLibrary& library, const std::string& name);
std::shared_ptr<RenderTexture> MakeNamedRenderTexture(AssetLibrary& library,
                                                      const std::string& name);
// Both loaders, for an engine's asset library.
void InstallRenderAssetLoaders(AssetLibrary& library);

// A camera's target texture in a scene file: "rendertexture:NAME", or null for the screen.
template <>
struct FieldTraits<std::shared_ptr<RenderTexture>> {
    static const char* Kind() { return "asset"; }
    static void Read(std::shared_ptr<RenderTexture>& v, const Json& j, LoadContext& ctx);
    static Json Write(const std::shared_ptr<RenderTexture>& v);
};

}  // namespace gw
