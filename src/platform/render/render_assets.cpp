/*
 * Turns material JSON into Material objects and gives an asset library its loaders for materials
 * and named render textures. ParseMaterial picks the sky or the lit reader by the "shader" key;
 * both readers refuse unknown keys first, then overwrite defaults for the keys present. Faults
 * travel as LoadError, and ReadKey and ParseMaterial put their own context in front, so a message
 * reads from file to key to cause. Pattern textures are only described here; their pixels are
 * computed later from a copied spec.
 */
#include "platform/render/render_assets.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/core/json_file.h"
#include "platform/core/json_values.h"
#include "platform/core/load_error.h"
#include "platform/render/authored_color.h"
#include "platform/render/texture_patterns.h"

namespace gw {
namespace {

enum class PatternKind { Noise, Stripes, Checker, Bricks };

// The defaults are the "noise" preset itself, and the other presets override some members. C++
// wants their designated initialisers in the declaration order used here, so moving a member
// breaks the table.
struct PatternSpec {
    PatternKind kind = PatternKind::Noise;
    Color first = Color::White();
    Color second = Color::White();
    int count = 2;  // stripe pairs, checker cells or brick courses
    float variation = 0.3f;
    std::uint32_t seed = 1;
    int size = 128;
};

// Textures multiply the material colour: the ground presets are white with light and shade,
// so one pattern serves any colour of dirt or grass.
const std::map<std::string, PatternSpec, std::less<>>& Presets() {
    // Built once, on the first call. Preset hands out references into this map, which stay good
    // because it is const and static.
    static const std::map<std::string, PatternSpec, std::less<>> presets{
        {"noise", {}},
        {"dirt", {.variation = 0.45f, .seed = 7}},
        {"asphalt", {.variation = 0.22f, .seed = 11, .size = 256}},
        {"grass", {.variation = 0.5f, .seed = 23}},
        {"concrete", {.variation = 0.14f, .seed = 5}},
        {"stripes",
         {.kind = PatternKind::Stripes, .second = {0.1f, 0.1f, 0.1f, 1}, .count = 2, .size = 64}},
        {"checker",
         {.kind = PatternKind::Checker, .second = {0.5f, 0.5f, 0.5f, 1}, .count = 8, .size = 64}},
        {"bricks",
         {.kind = PatternKind::Bricks,
          .second = {0.78f, 0.76f, 0.72f, 1},
          .count = 8,
          .variation = 0.14f,
          .seed = 3}},
    };
    return presets;
}

const PatternSpec& Preset(const std::string& name) {
    auto found = Presets().find(name);
    if (found == Presets().end()) {
        // The message lists the preset names in the map's alphabetical order, so a typo can be
        // corrected from the error alone.
        std::string known;
        for (const auto& [presetName, spec] : Presets()) known += " " + presetName;
        throw LoadError("no pattern \"" + name + "\"; there are:" + known);
    }
    return found->second;
}

// Without this check a misspelt key would leave its default in place without a word. A new key has
// to be added to the caller's set as well as read.
void RefuseUnknownKeys(const Json& spec, const std::set<std::string>& allowed) {
    for (const auto& [key, value] : spec.items()) {
        if (!allowed.contains(key)) throw LoadError("unknown key \"" + key + "\"");
    }
}

// Runs a reader for one key so a fault names the key.
template <class Read>
void ReadKey(const Json& spec, const char* key, Read read) {
    // An absent key leaves the caller's value untouched, which is how defaults and presets
    // survive.
    if (!spec.contains(key)) return;
    try {
        read(spec[key]);
    } catch (const LoadError& e) {
        // Nested calls stack their keys: a bad count inside a pattern arrives as "pattern: count:
        // cause".
        throw LoadError(std::string(key) + ": " + e.what());
    }
}

// A string takes a preset as it stands; an object starts from the preset named by "type" and
// changes single members. {"type": "grass", "size": 2000} keeps variation 0.5 and seed 23, and its
// size is clamped to 1024.
PatternSpec ReadPattern(const Json& j) {
    if (j.is_string()) return Preset(j.get<std::string>());
    if (!j.is_object() || !j.contains("type")) {
        throw LoadError("expected a pattern name or {\"type\": NAME, ...}, got " + JsonPrefix(j));
    }
    RefuseUnknownKeys(j, {"type", "colors", "count", "variation", "seed", "size"});
    // A copy, so the overrides below do not reach the shared table.
    PatternSpec spec = Preset(ReadString(j["type"]));
    ReadKey(j, "colors", [&](const Json& v) {
        if (!v.is_array() || v.size() != 2) throw LoadError("expected two colours");
        spec.first = ReadColor(v[0]);
        spec.second = ReadColor(v[1]);
    });
    ReadKey(j, "count", [&](const Json& v) { spec.count = std::clamp(ReadInt(v), 1, 64); });
    ReadKey(j, "variation",
            [&](const Json& v) { spec.variation = std::clamp(ReadFloat(v), 0.0f, 1.0f); });
    // A negative seed wraps instead of failing: -1 becomes 4294967295.
    ReadKey(j, "seed", [&](const Json& v) { spec.seed = static_cast<std::uint32_t>(ReadInt(v)); });
    // This bounds the memory one file can ask for: the image has size x size pixels.
    ReadKey(j, "size", [&](const Json& v) { spec.size = std::clamp(ReadInt(v), 4, 1024); });
    return spec;
}

// The generators get linear colours, so the picked ones are converted first. This runs inside a
// texture's deferred callback and so depends on nothing but the spec.
Image PatternImage(const PatternSpec& spec) {
    glm::vec4 first = LinearColor(spec.first), second = LinearColor(spec.second);
    Image image;
    switch (spec.kind) {
        // Noise uses the first colour alone. With variation 0.3 white is divided by 1.15, which
        // gives a base of about 0.87.
        case PatternKind::Noise:
            // Centred a little below white so the light patches are not clipped flat.
            image = NoiseImage(spec.size, first / (1.0f + 0.5f * spec.variation), spec.variation,
                               spec.seed);
            break;
        case PatternKind::Stripes:
            image = StripesImage(spec.size, spec.count, first, second);
            break;
        case PatternKind::Checker:
            image = CheckerImage(spec.size, spec.count, first, second);
            break;
        case PatternKind::Bricks:
            image = BricksImage(spec.size, spec.count, first, second, spec.variation, spec.seed);
            break;
    }
    return image;
}

// The size is passed up front so that it is known before any pixels exist. The callback captures
// the spec by copy because it runs after the caller's spec may be gone.
std::shared_ptr<Texture> MakePattern(const PatternSpec& spec) {
    // The pixels are made when a renderer first samples the texture: headless runs never do.
    return std::make_shared<ImageTexture>(glm::ivec2(spec.size),
                                          [spec] { return PatternImage(spec); });
}

std::shared_ptr<RenderTexture> ReadRenderTextureName(const Json& j, AssetLibrary& library) {
    std::string text = ReadString(j);
    std::string prefix = std::string(AssetTraits<RenderTexture>::prefix) + ":";
    // rfind from position 0 is a starts-with test. "rendertexture:rear" yields "rear"; a bare
    // "rear", or the prefix with nothing after it, is refused.
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) {
        throw LoadError("expected \"" + prefix + "NAME\" or null, got " + JsonPrefix(j));
    }
    return library.Find<RenderTexture>(text.substr(prefix.size()));
}

void ReadSky(const Json& spec, Material& material) {
    RefuseUnknownKeys(spec, {"shader", "topColor", "horizonColor", "groundColor", "sunSize"});
    SkyMaterial sky;
    ReadKey(spec, "topColor", [&](const Json& v) { sky.topColor = LinearRgb(ReadColor(v)); });
    ReadKey(spec, "horizonColor",
            [&](const Json& v) { sky.horizonColor = LinearRgb(ReadColor(v)); });
    ReadKey(spec, "groundColor", [&](const Json& v) { sky.groundColor = LinearRgb(ReadColor(v)); });
    ReadKey(spec, "sunSize",
            [&](const Json& v) { sky.sunSize = std::clamp(ReadFloat(v), 0.0f, 20.0f); });
    // Set even when the file gives no colours: the presence of material.sky is what
    // RenderSettings::ApplyTo looks for in a skybox.
    material.sky = sky;
}

void ReadSurface(const Json& spec, Material& material, AssetLibrary& library) {
    RefuseUnknownKeys(spec, {"shader", "color", "emission", "emissionStrength", "smoothness",
                             "reflectivity", "pattern", "texture", "textureScale", "textures"});
    // Both keys write the same slot, so with both given the loop below would let "texture" win
    // silently.
    if (spec.contains("pattern") && spec.contains("texture")) {
        throw LoadError("\"pattern\" and \"texture\" name the same thing; give one");
    }
    ReadKey(spec, "color", [&](const Json& v) { material.color = LinearColor(ReadColor(v)); });
    // Colour and strength are gathered first and multiplied once, so their order in the file does
    // not matter. A strength without a colour stays black; a colour without a strength is used at
    // 1.
    Color emission = Color::Black();
    float strength = 1;
    ReadKey(spec, "emission", [&](const Json& v) { emission = ReadColor(v); });
    ReadKey(spec, "emissionStrength",
            [&](const Json& v) { strength = std::max(ReadFloat(v), 0.0f); });
    // Scaled after the conversion to linear, so a strength of 2 gives twice the light.
    material.emission = LinearRgb(emission) * strength;
    ReadKey(spec, "smoothness",
            [&](const Json& v) { material.smoothness = std::clamp(ReadFloat(v), 0.0f, 1.0f); });
    ReadKey(spec, "reflectivity",
            [&](const Json& v) { material.reflectivity = std::clamp(ReadFloat(v), 0.0f, 1.0f); });
    for (const char* key : {"pattern", "texture"}) {
        ReadKey(spec, key,
                [&](const Json& v) { material.SetTexture(kMainTex, MakePattern(ReadPattern(v))); });
    }
    ReadKey(spec, "textureScale", [&](const Json& v) {
        // One number tiles both axes alike: 4 becomes (4, 4).
        material.textureScale = v.is_number() ? glm::vec2(ReadFloat(v)) : ReadVec2(v);
    });
    ReadKey(spec, "textures", [&](const Json& v) {
        if (!v.is_object()) throw LoadError("expected {\"_Property\": null or a texture}");
        for (const auto& [property, value] : v.items()) {
            // "_MainTex" may be named here only if no pattern has taken it. The pattern keys must
            // be read before this block, or the clash would go unnoticed.
            if (property == kMainTex && material.HasTexture(kMainTex)) {
                throw LoadError("_MainTex is already the pattern");
            }
            try {
                material.SetTexture(
                    property, value.is_null() ? nullptr : ReadRenderTextureName(value, library));
            } catch (const LoadError& e) {
                // Names the property, as ReadKey does for keys: "textures: _ReflectionTex: cause".
                throw LoadError(property + ": " + e.what());
            }
        }
    });
}

}  // namespace

// A missing "shader" means "lit". The material stays local until it is returned, so a fault
// halfway never hands a half-read one to the caller.
std::shared_ptr<Material> ParseMaterial(const Json& spec, const std::string& name,
                                        const std::string& where, AssetLibrary& library) {
    auto material = std::make_shared<Material>();
    material->name = name;
    try {
        // Inside the try, so that this fault gets the source in front too.
        if (!spec.is_object()) throw LoadError("a material is one object");
        std::string shader = "lit";
        ReadKey(spec, "shader", [&](const Json& v) { shader = ReadString(v); });
        if (shader == "sky") {
            ReadSky(spec, *material);
        } else if (shader == "lit") {
            ReadSurface(spec, *material, library);
        } else {
            throw LoadError("shader: \"" + shader + "\" is neither \"lit\" nor \"sky\"");
        }
    } catch (const LoadError& e) {
        throw LoadError(where + ": " + e.what());
    }
    return material;
}

std::shared_ptr<Material> LoadMaterialFile(AssetLibrary& library, const std::string& name) {
    std::filesystem::path file = library.FilePath("materials", name);
    if (!AssetFileExists(file)) return nullptr;
    return ParseMaterial(ReadJsonFile(file), name, "materials/" + name + ".json", library);
}

// The name alone is enough to make the texture, so any name succeeds: a misspelt one gives a new
// empty picture, not an error.
std::shared_ptr<RenderTexture> MakeNamedRenderTexture(AssetLibrary&, const std::string& name) {
    auto texture =
        std::make_shared<RenderTexture>(kNamedRenderTextureSize, kNamedRenderTextureSize, 16);
    texture->name = name;
    return texture;
}

// The RenderSystem constructor calls this on its engine's library.
void InstallRenderAssetLoaders(AssetLibrary& library) {
    library.SetLoader<Material>(LoadMaterialFile);
    library.SetLoader<RenderTexture>(MakeNamedRenderTexture);
}

void FieldTraits<std::shared_ptr<RenderTexture>>::Read(std::shared_ptr<RenderTexture>& v,
                                                       const Json& j, LoadContext& ctx) {
    v = j.is_null() ? nullptr : ReadRenderTextureName(j, ctx.assets());
}

Json FieldTraits<std::shared_ptr<RenderTexture>>::Write(const std::shared_ptr<RenderTexture>& v) {
    // A texture without a name could not be looked up again on load, so it is written as null,
    // just like no texture at all.
    if (!v || v->name.empty()) return nullptr;
    return std::string(AssetTraits<RenderTexture>::prefix) + ":" + v->name;
}

}  // namespace gw
