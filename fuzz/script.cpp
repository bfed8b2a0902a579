// The scenario-script parser and the replay files read as scripts with a header: refusals
// are expected, anything else is a finding.

#include <cstddef>
#include <cstdint>

#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/runner/replay_file.h"
#include "platform/runner/scenario.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gw::fuzz::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        nlohmann::json document =
            gw::ParseJsonText({reinterpret_cast<const char*>(data), size}, "fuzz.json");
        try {
            gw::Scenario::Parse(document, "fuzz.json");
        } catch (const gw::ScriptError&) {
        }
        gw::ParseReplay(document, "fuzz.json");
    } catch (const gw::LoadError&) {
    } catch (const gw::ScriptError&) {
    }
    return 0;
}
