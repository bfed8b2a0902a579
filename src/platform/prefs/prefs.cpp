#include "platform/prefs/prefs.h"

#include <nlohmann/json.hpp>

namespace gw {

nlohmann::json DumpJson(const Prefs& prefs) {
    return {{"ints", prefs.AllInts()}, {"floats", prefs.AllFloats()}};
}

}  // namespace gw
