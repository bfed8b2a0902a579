#pragma once
// Two buttons of the main menu: load a scene behind the loading panel, and quit.

#include <string>

#include "platform/core/component.h"

namespace gw {

class MainMenu : public Component {
  public:
    Handle<GameObject> Loading;

    void LoadLevel(std::string name);
    void Exit();
};

}  // namespace gw
