#pragma once
// Shows a camera holder everywhere but in garage scenes (scenes whose name contains
// `garageSceneName`), where the garage's own cameras take over.

#include <string>

#include "platform/core/component.h"

namespace gw {

class GarageSettings : public Component {
  public:
    std::string garageSceneName = "Garage";
    Handle<GameObject> cameraParent;

    void Start() override;
};

}  // namespace gw
