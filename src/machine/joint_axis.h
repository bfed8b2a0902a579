#pragma once
// Which local Euler angle a turning joint turns. Every turning joint of the machine shares
// this one enumeration; the components name it under their own type names.

#include <array>
#include <utility>

#include "platform/core/field_traits.h"

namespace gw {

enum class JointAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

template <>
struct EnumTable<JointAxis> {
    static constexpr std::array entries{std::pair{"XAxis", JointAxis::XAxis},
                                        std::pair{"YAxis", JointAxis::YAxis},
                                        std::pair{"ZAxis", JointAxis::ZAxis}};
};

}  // namespace gw
