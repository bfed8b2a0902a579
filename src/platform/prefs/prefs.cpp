#include "platform/prefs/prefs.h"

#include <nlohmann/json.hpp>

namespace gw {

nlohmann::json DumpJson(const Prefs& prefs) {
    nlohmann::json dump = {
        {"ints", prefs.AllInts()}, {"floats", prefs.AllFloats()}, {"unsaved", prefs.UnsavedKeys()}};
    if (const std::string problem = prefs.SaveProblem(); !problem.empty()) {
        dump["saveProblem"] = problem;
    }
    return dump;
}

}  // namespace gw
