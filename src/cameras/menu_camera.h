#pragma once
// The main menu's camera holder: in a garage scene (one whose name contains "Garage") it
// switches its own object off, since the garage brings its own view.

#include <string_view>

#include "platform/core/component.h"

namespace gw {

class MenuCamera : public Component {
  public:
    void Start() override;
};

// Whether the active scene is a garage by its name: it contains `garageName`.
bool IsGarageScene(Engine& engine, std::string_view garageName = "Garage");

}  // namespace gw
