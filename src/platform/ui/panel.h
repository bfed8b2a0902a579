#pragma once
// A rounded background behind a group of widgets; it also keeps touches from reaching the
// 3D view behind it.

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace gw {

class Panel : public Component {
  public:
    Color color{0.08f, 0.1f, 0.14f, 0.85f};
    float cornerRadius = 16.0f;  // canvas units
    bool raycastTarget = true;
};

}  // namespace gw
