#pragma once
// The front or rear volume of the parking place: it holds the manager's front (or rear)
// flag while the vehicle's collider of the same name is inside.

#include <array>
#include <utility>

#include "levelplay/parking_manager.h"
#include "platform/core/component.h"
#include "platform/core/field_traits.h"

namespace gw {

enum class TriggerType { Front = 0, Back = 1 };

template <>
struct EnumTable<TriggerType> {
    static constexpr std::array entries{std::pair{"Front", TriggerType::Front},
                                        std::pair{"Back", TriggerType::Back}};
};

class TriggerFrontBack : public Component {
  public:
    Handle<ParkingManager> manager;
    TriggerType triggerType = TriggerType::Front;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void SetEnd(Collider& other, bool inside);
};

}  // namespace gw
