/*
 * Turns JSON into materials and render texture names into shared textures.
 * InstallRenderAssetLoaders gives both loaders to the asset library; a material then goes from its
 * file to ParseMaterial, which picks the sky or the surface reader by the "shader" key. Each
 * reader refuses unknown keys, then reads the present ones through ReadKey, so a LoadError picks
 * up the key and at last the source on its way out. Loading a pattern only describes its images;
 * the pixels are made when a texture asks for them.
 */
#include "platform/render/render_assets.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "platform/core/json_file.h"
#include "platform/core/json_values.h"
#include "platform/core/load_error.h"
#include "platform/render/authored_color.h"
#include "platform/render/surface_patterns.h"

namespace gw {
namespace {

// Textures multiply the material colour: the ground presets are white with light and shade,
// so one pattern serves any colour of dirt or grass. Preset colours are linear.
const std::map<std::string, SurfaceSpec, std::less<>>& Presets() {
    using enum SurfaceKind;
    static const glm::vec4 kMortar{0.57f, 0.54f, 0.48f, 1};
    // Fields that an entry leaves out keep SurfaceSpec's own defaults: "noise" is the plain
    // default spec, and "grass" is the same kind with another variation and seed.
    static const std::map<std::string, SurfaceSpec, std::less<>> presets{
        {"noise", {}},
        {"dirt", {.kind = Dirt, .count = 20, .variation = 0.45f, .seed = 7}},
        {"gravel", {.kind = Gravel, .count = 14, .variation = 0.3f, .seed = 31}},
        {"asphalt", {.kind = Asphalt, .count = 3, .variation = 0.22f, .seed = 11}},
        {"grass", {.variation = 0.5f, .seed = 23}},
        {"concrete", {.kind = Concrete, .count = 2, .variation = 0.14f, .seed = 5}},
        {"corrugated",
         {.kind = Corrugated,
          .second = {0.78f, 0.8f, 0.84f, 1},
          .count = 16,
          .variation = 0.4f,
          .size = 64}},
        {"paint", {.kind = Paint, .variation = 0.5f, .seed = 29, .size = 64}},
        {"tread", {.kind = Tread, .count = 16, .variation = 0.5f, .size = 64}},
        {"glass", {.kind = Glass, .variation = 0.4f, .seed = 43, .size = 64}},
        {"windows",
         {.kind = Windows,
          .first = {0.2f, 0.42f, 0.64f, 1},
          .second = {0.69f, 0.64f, 0.57f, 1},
          .count = 4,
          .size = 64}},
        {"stripes", {.kind = Stripes, .second = {0.01f, 0.01f, 0.01f, 1}, .count = 2, .size = 64}},
        {"checker", {.kind = Checker, .second = {0.21f, 0.21f, 0.21f, 1}, .count = 8, .size = 64}},
        {"bricks", {.kind = Bricks, .second = kMortar, .count = 8, .variation = 0.14f, .seed = 3}},
    };
    return presets;
}

// The reference points into the static map, so it stays good for the whole run. Callers that
// change a preset must copy it first, as ReadPattern does.
const SurfaceSpec& Preset(const std::string& name) {
    auto found = Presets().find(name);
    if (found == Presets().end()) {
        std::string known;
        for (const auto& [presetName, spec] : Presets()) known += " " + presetName;
        throw LoadError("no pattern \"" + name + "\"; there are:" + known);
    }
    return found->second;
}

// A misspelt key stops the load here; otherwise its default would stay in place and nobody would
// notice.
void RefuseUnknownKeys(const Json& spec, const std::set<std::string>& allowed) {
    for (const auto& [key, value] : spec.items()) {
        if (!allowed.contains(key)) throw LoadError("unknown key \"" + key + "\"");
    }
}

// Runs a reader for one key so a fault names the key.
template <class Read>
void ReadKey(const Json& spec, const char* key, Read read) {
    // A missing key leaves the caller's value alone, so defaults must be set before the call. A
    // key that is present with null still goes to the reader. Nested calls add up: a bad count
    // inside a pattern reads "pattern: count: ...".
    if (!spec.contains(key)) return;
    try {
        read(spec[key]);
    } catch (const LoadError& e) {
        throw LoadError(std::string(key) + ": " + e.what());
    }
}

// Starts from the named preset and replaces only the values the object gives. Numbers out of range
// are clamped, not refused: a count of 100 becomes 64 and a size of 2 becomes 4.
SurfaceSpec ReadPattern(const Json& j) {
    if (j.is_string()) return Preset(j.get<std::string>());
    if (!j.is_object() || !j.contains("type")) {
        throw LoadError("expected a pattern name or {\"type\": NAME, ...}, got " + JsonPrefix(j));
    }
    RefuseUnknownKeys(j, {"type", "colors", "count", "variation", "seed", "size"});
    SurfaceSpec spec = Preset(ReadString(j["type"]));
    ReadKey(j, "colors", [&](const Json& v) {
        if (!v.is_array() || v.size() != 2) throw LoadError("expected two colours");
        spec.first = LinearColor(ReadColor(v[0]));
        spec.second = LinearColor(ReadColor(v[1]));
    });
    ReadKey(j, "count", [&](const Json& v) { spec.count = std::clamp(ReadInt(v), 1, 64); });
    ReadKey(j, "variation",
            [&](const Json& v) { spec.variation = std::clamp(ReadFloat(v), 0.0f, 1.0f); });
    // A negative seed wraps round to a large unsigned one, -1 to 4294967295, so every int is
    // accepted.
    ReadKey(j, "seed", [&](const Json& v) { spec.seed = static_cast<std::uint32_t>(ReadInt(v)); });
    ReadKey(j, "size", [&](const Json& v) { spec.size = std::clamp(ReadInt(v), 4, 1024); });
    return spec;
}

// The images of one surface, made once for the textures that show them. Each texture takes
// its own image out, so the pixels are held in one place only; a texture that asks again
// (for a new GL context) has them made anew.
class SurfaceMaker {
  public:
    explicit SurfaceMaker(const SurfaceSpec& spec) : spec_(spec) {}
    Image Take(bool detail) {
        // The colour and the detail may be asked for on different worker threads. The second
        // caller waits here and then finds its image already made.
        std::lock_guard lock(mutex_);
        bool& taken = detail ? detailTaken_ : colorTaken_;
        // An image that was moved out cannot be handed out again, so asking twice makes the whole
        // pair anew and starts the flags over.
        if (!images_ || taken) {
            images_ = MakeSurface(spec_);
            // An image the kind does not have counts as taken from the start. Otherwise the test
            // below would never pass for a surface with one image, and images_ would stay filled
            // for a call that never comes.
            colorTaken_ = !HasColor(spec_.kind);
            detailTaken_ = !HasDetail(spec_.kind);
        }
        taken = true;
        // Moving leaves an emptied image in its slot, which is why the flag is set first. With
        // both kinds present, Take(false) makes the pair and gives away the colour; Take(true)
        // then gives away the detail and drops the pair.
        Image image = std::move(detail ? images_->detail : images_->color);
        if (colorTaken_ && detailTaken_) images_.reset();
        return image;
    }

  private:
    SurfaceSpec spec_;
    std::mutex mutex_;
    std::optional<SurfaceImages> images_;
    bool colorTaken_ = false;
    bool detailTaken_ = false;
};

// The colour as "_MainTex" and the brightness, relief and finish as "_SurfaceTex", where the
// surface has them, made when a renderer first samples them: headless runs never do.
// Windowed runs make them ahead on worker threads (MakeTexturesAhead).
void SetPattern(Material& material, const SurfaceSpec& spec) {
    // The lambdas share ownership of the maker, so it lives as long as either is kept, and
    // whichever image is asked for first pays for both.
    auto maker = std::make_shared<SurfaceMaker>(spec);
    const glm::ivec2 size(spec.size);
    if (HasColor(spec.kind)) {
        material.SetTexture(
            kMainTex, std::make_shared<ImageTexture>(size, [maker] { return maker->Take(false); }));
    }
    if (HasDetail(spec.kind)) {
        // Brightness, relief and finish are plain numbers and not picker colours, hence the linear
        // encoding.
        material.SetTexture(
            kSurfaceTex, std::make_shared<ImageTexture>(
                             size, [maker] { return maker->Take(true); }, ImageEncoding::Linear));
    }
}

std::shared_ptr<RenderTexture> ReadRenderTextureName(const Json& j, AssetLibrary& library) {
    std::string text = ReadString(j);
    std::string prefix = std::string(AssetTraits<RenderTexture>::prefix) + ":";
    // rfind with position 0 matches only at the very start. "rendertexture:rear" gives the name
    // "rear"; "rendertexture:" alone is refused, since it names nothing.
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) {
        throw LoadError("expected \"" + prefix + "NAME\" or null, got " + JsonPrefix(j));
    }
    return library.Find<RenderTexture>(text.substr(prefix.size()));
}

void ReadSky(const Json& spec, Material& material) {
    RefuseUnknownKeys(spec, {"shader", "topColor", "horizonColor", "groundColor", "sunSize",
                             "sunShare", "lightColor"});
    // The keys are read over a fresh SkyMaterial, so those left out keep its defaults.
    SkyMaterial sky;
    ReadKey(spec, "topColor", [&](const Json& v) { sky.topColor = LinearRgb(ReadColor(v)); });
    ReadKey(spec, "horizonColor",
            [&](const Json& v) { sky.horizonColor = LinearRgb(ReadColor(v)); });
    ReadKey(spec, "groundColor", [&](const Json& v) { sky.groundColor = LinearRgb(ReadColor(v)); });
    ReadKey(spec, "sunSize",
            [&](const Json& v) { sky.sunSize = std::clamp(ReadFloat(v), 0.0f, 20.0f); });
    ReadKey(spec, "sunShare",
            [&](const Json& v) { sky.sunShare = std::clamp(ReadFloat(v), 0.0f, 1.0f); });
    ReadKey(spec, "lightColor", [&](const Json& v) { sky.lightColor = LinearRgb(ReadColor(v)); });
    material.sky = sky;
}

void ReadSurface(const Json& spec, Material& material, AssetLibrary& library) {
    RefuseUnknownKeys(spec, {"shader", "color", "emission", "emissionStrength", "smoothness",
                             "reflectivity", "pattern", "texture", "textureScale", "textures"});
    if (spec.contains("pattern") && spec.contains("texture")) {
        throw LoadError("\"pattern\" and \"texture\" name the same thing; give one");
    }
    ReadKey(spec, "color", [&](const Json& v) { material.color = LinearColor(ReadColor(v)); });
    // Colour and strength are read apart and multiplied afterwards, so either may be missing: a
    // strength without a colour stays black, and a colour without a strength is used as it is. The
    // strength has no upper limit.
    Color emission = Color::Black();
    float strength = 1;
    ReadKey(spec, "emission", [&](const Json& v) { emission = ReadColor(v); });
    ReadKey(spec, "emissionStrength",
            [&](const Json& v) { strength = std::max(ReadFloat(v), 0.0f); });
    material.emission = LinearRgb(emission) * strength;
    ReadKey(spec, "smoothness",
            [&](const Json& v) { material.smoothness = std::clamp(ReadFloat(v), 0.0f, 1.0f); });
    ReadKey(spec, "reflectivity",
            [&](const Json& v) { material.reflectivity = std::clamp(ReadFloat(v), 0.0f, 1.0f); });
    // At most one of the two keys is present after the check above, so the surface is set once at
    // most.
    for (const char* key : {"pattern", "texture"}) {
        ReadKey(spec, key, [&](const Json& v) {
            SetPattern(material, ReadPattern(v));
            // Keeps the preset's name but not the changes made to it. This has to come before
            // "textures" is read, because the check there depends on it.
            material.pattern = ReadString(v.is_string() ? v : v["type"]);
        });
    }
    ReadKey(spec, "textureScale", [&](const Json& v) {
        // A single number tiles both ways alike: 4 becomes (4, 4), while [4, 2] sets each
        // direction.
        material.textureScale = v.is_number() ? glm::vec2(ReadFloat(v)) : ReadVec2(v);
    });
    ReadKey(spec, "textures", [&](const Json& v) {
        if (!v.is_object()) throw LoadError("expected {\"_Property\": null or a texture}");
        for (const auto& [property, value] : v.items()) {
            // A pattern claims both properties, even when its kind fills just one of them, and a
            // null is refused for them as well.
            if ((property == kMainTex || property == kSurfaceTex) && !material.pattern.empty()) {
                throw LoadError(property + " is already the pattern");
            }
            try {
                material.SetTexture(
                    property, value.is_null() ? nullptr : ReadRenderTextureName(value, library));
            } catch (const LoadError& e) {
                throw LoadError(property + ": " + e.what());
            }
        }
    });
}

}  // namespace

// Returns a new material or throws, never null. Without a "shader" key the material is "lit". The
// outer catch puts the source in front of whatever the readers report, as in "materials/road.json:
// pattern: count: ...".
std::shared_ptr<Material> ParseMaterial(const Json& spec, const std::string& name,
                                        const std::string& where, AssetLibrary& library) {
    auto material = std::make_shared<Material>();
    material->name = name;
    try {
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

// There is no file behind the name, so any name gives a texture; only its size is fixed here.
std::shared_ptr<RenderTexture> MakeNamedRenderTexture(AssetLibrary&, const std::string& name) {
    auto texture =
        std::make_shared<RenderTexture>(kNamedRenderTextureSize, kNamedRenderTextureSize, 16);
    texture->name = name;
    return texture;
}

void InstallRenderAssetLoaders(AssetLibrary& library) {
    library.SetLoader<Material>(LoadMaterialFile);
    library.SetLoader<RenderTexture>(MakeNamedRenderTexture);
}

void FieldTraits<std::shared_ptr<RenderTexture>>::Read(std::shared_ptr<RenderTexture>& v,
                                                       const Json& j, LoadContext& ctx) {
    v = j.is_null() ? nullptr : ReadRenderTextureName(j, ctx.assets());
}

// Gives back the same "rendertexture:NAME" text that Read accepts. A texture without a name cannot
// be referred to from a file, so it is written as null, just like no texture.
Json FieldTraits<std::shared_ptr<RenderTexture>>::Write(const std::shared_ptr<RenderTexture>& v) {
    if (!v || v->name.empty()) return nullptr;
    return std::string(AssetTraits<RenderTexture>::prefix) + ":" + v->name;
}

}  // namespace gw
