#pragma once
// The machine a saved state drives, in the words a replay's header gives it: which machine,
// its colour, its engine, top-speed and brake levels and the accessory fitted of each kind.
//   {"truck": 1, "color": 3, "engine": 4, "speed": 2, "brake": 0,
//    "accessories": {"Ring": 0, "Horn": 2, "Guard": 0, "Roof": 1, "Exhaust": 0}}

#include <nlohmann/json.hpp>

namespace gw {

class Prefs;

nlohmann::json DescribeMachine(const Prefs& prefs);

}  // namespace gw
