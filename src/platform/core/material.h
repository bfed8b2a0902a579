#pragma once
// Surface description shared by every renderer that uses it: changing a material's colour
// changes all of them. Materials are scene data and exist without any GPU; the renderer
// reads them when it draws.

#include <map>
#include <memory>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/color.h"

namespace gw {

// Anything a material can sample: a render texture, a generated pattern.
class Texture {
  public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

struct Material {
    std::string name;
    std::string shader = "lit";  // "lit", "unlit", "sky", "mirror", "glass"
    Color color;
    float smoothness = 0.3f;
    float metallic = 0.0f;
    std::string pattern;  // a generated texture name ("checker", "stripes"), or empty
    std::map<std::string, std::shared_ptr<Texture>> textures;  // by property, "_ReflectionTex"

    bool HasTexture(const std::string& property) const { return textures.count(property) > 0; }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
};

template <>
struct AssetTraits<Material> {
    static constexpr std::string_view prefix = "material";
};

// Loads assets/materials/NAME.json: {"shader", "color", "smoothness", "metallic", "pattern"}.
std::shared_ptr<Material> LoadMaterialFile(AssetLibrary& library, const std::string& name);

}  // namespace gw
