/*
 * Screens floats before they are stored, and dumps a store to JSON through the Prefs interface
 * alone, so any implementation can be dumped.
 */
#include "platform/prefs/prefs.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace gw {

bool IsStorableFloat(const std::string& key, float value) {
    if (std::isfinite(value)) return true;
    Log::Error("preferences: refused to store " + std::to_string(value) + " under \"" + key +
               "\": only finite numbers are kept");
    return false;
}

nlohmann::json DumpJson(const Prefs& prefs) {
    nlohmann::json dump = {
        {"ints", prefs.AllInts()}, {"floats", prefs.AllFloats()}, {"unsaved", prefs.UnsavedKeys()}};
    // With no problem to report, the entry is absent rather than empty.
    if (const std::string problem = prefs.SaveProblem(); !problem.empty()) {
        dump["saveProblem"] = problem;
    }
    return dump;
}

}  // namespace gw
