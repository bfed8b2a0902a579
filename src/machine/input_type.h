#pragma once
// The driving input's two modes, and the one thing other subsystems ask of it. The pause
// menu asks through DrivingInputMode, so the menus need not link the machine module.

#include <array>
#include <utility>

#include "platform/core/field_traits.h"

namespace gw {

// Keyboard: the keys and axes drive. Mobile: only the on-screen controls, tilt and wheel.
enum class InputType { Keyboard = 0, Mobile = 1 };

template <>
struct EnumTable<InputType> {
    static constexpr std::array entries{std::pair{"Keyboard", InputType::Keyboard},
                                        std::pair{"Mobile", InputType::Mobile}};
};

class DrivingInputMode {
  public:
    virtual ~DrivingInputMode() = default;
    virtual InputType inputType() const = 0;
};

}  // namespace gw
