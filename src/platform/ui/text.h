#pragma once
// A text label drawn inside its widget's rectangle, wrapped at its width.

#include <array>
#include <string>
#include <utility>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/field_traits.h"
#include "platform/core/ui_hooks.h"

namespace gw {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumTable<TextAnchor> {
    static constexpr std::array entries{std::pair{"UpperLeft", TextAnchor::UpperLeft},
                                        std::pair{"UpperCenter", TextAnchor::UpperCenter},
                                        std::pair{"UpperRight", TextAnchor::UpperRight},
                                        std::pair{"MiddleLeft", TextAnchor::MiddleLeft},
                                        std::pair{"MiddleCenter", TextAnchor::MiddleCenter},
                                        std::pair{"MiddleRight", TextAnchor::MiddleRight},
                                        std::pair{"LowerLeft", TextAnchor::LowerLeft},
                                        std::pair{"LowerCenter", TextAnchor::LowerCenter},
                                        std::pair{"LowerRight", TextAnchor::LowerRight}};
};

class Text : public Component, public TextHolder {
  public:
    std::string text;
    int fontSize = 28;  // canvas units, so it grows with the canvas scale
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Labels usually sit over buttons or the 3D view, so by default touches pass through.
    bool raycastTarget = false;

    const std::string& displayedText() const override { return text; }
};

}  // namespace gw
