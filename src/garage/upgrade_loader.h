#pragma once
// On a machine: in a level, sets the driving model's engine power, top speed and brake
// power from the tables, at the upgrade levels saved for the machine that drives. In
// the garage and the menus (scene names containing "Garage" or "Menu") it leaves them.

#include <vector>

#include "platform/core/component.h"
#include "platform/physics/vehicle_controller.h"

namespace gw {

class UpgradeLoader : public Component {
  public:
    std::vector<float> enginePower;
    std::vector<float> maxSpeed;
    std::vector<float> brakeUpgrade;
    Handle<VehicleController> truck;  // the model on this object, taken at creation

    void Start() override;

  private:
    // The table entry at the level saved for the machine that drives; the model's own value
    // for a level outside the table.
    float Upgraded(const std::vector<float>& table, const char* word, float current) const;
};

}  // namespace gw
