#pragma once
// Opens a menu panel as soon as its scene starts.

#include "platform/core/component.h"

namespace gw {

class bolumac : public Component {
  public:
    Handle<GameObject> panel;

    void Start() override;
};

}  // namespace gw
