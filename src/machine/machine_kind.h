#pragma once
// Says which kind of machine an object is, for what must differ between machines that are
// built of the same parts: a dozer's blade is a front arm like the loader's, yet its panel
// reads BLADE, not LOADER. A machine without one is a backhoe loader.

#include <string>

#include "platform/core/component.h"

namespace gw {

class MachineKind : public Component {
  public:
    std::string kind = "backhoe";  // "backhoe", "dozer", "crane", "pallet", ...
};

}  // namespace gw
