#pragma once
// Starts the push notification service with the app id configured for the scene.

#include <string>

#include "platform/core/component.h"

namespace gw {

class pushsetup : public Component {
  public:
    std::string key;  // the app id; never written to the log

    void Start() override;
};

}  // namespace gw
