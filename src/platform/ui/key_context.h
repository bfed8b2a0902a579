#pragma once
// Names the key map's context while its object is active: a level's canvas says "driving",
// its pause and end panels "menus". The context entered last and still active is read; with
// none the key map's default context is.

#include <string>

#include "platform/core/component.h"

namespace gw {

class KeyContext : public Component {
  public:
    std::string context;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace gw
