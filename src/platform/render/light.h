#pragma once
// The sun: a directional light shining along its object's +Z (its forward), with soft
// shadows. A scene has one; the first enabled directional light on an active object is the
// one used. Without any, the scene is lit by the default sun (high, warm, from behind the
// left). A point light (a warning lamp, a car's alarm) lights no surface: it shows the lamp
// on its own object, the MeshRenderer there, while it is on and hides it while it is off.

#include <array>
#include <utility>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/field_traits.h"
#include "platform/render/lighting.h"

namespace gw {

enum class LightType { Directional, Point };

template <>
struct EnumTable<LightType> {
    static constexpr std::array entries{std::pair{"Directional", LightType::Directional},
                                        std::pair{"Point", LightType::Point}};
};

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color;  // as a colour picker writes it
    float intensity = SunLight{}.intensity;
    bool shadows = true;

    Light();
    // Sun, and whether it casts shadows, into the scene's lighting.
    void ApplyTo(Lighting& lighting) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowLamp(bool on);
};

}  // namespace gw
