// The scene and prefab loader: the input is read as a scene file and, when it is one object,
// as a prefab placed by a scene; a scene that loads also runs its first frame. Refusals are
// expected; anything else (a crash, a sanitizer report, another exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/prefs/memory_prefs.h"
#include "support.h"

namespace {

gw::Engine& World() {
    static gw::MemoryPrefs prefs;
    static gw::Engine engine(gw::EngineOptions{{}, &prefs, true});
    return engine;
}

void LoadAndRun(gw::Engine& engine, const nlohmann::json& scene) {
    // A prefab that a hook makes and that cannot load (as the scene goes live, or in its
    // first frame) is refused too: the executable ends such a run with status 3.
    try {
        if (engine.scenes().LoadDocument("fuzz", scene)) engine.Tick(0.02);
    } catch (const gw::LoadError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gw::fuzz::QuietStart();
    World();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json document;
    try {
        document = gw::ParseJsonText({reinterpret_cast<const char*>(data), size}, "fuzz.json");
    } catch (const gw::LoadError&) {
        return 0;
    }
    gw::Engine& engine = World();
    LoadAndRun(engine, document);
    if (document.is_object() && !document.contains("objects")) {
        engine.assets().Register("fuzz", std::make_shared<gw::Prefab>(
                                             gw::Prefab{"fuzz", "prefabs/fuzz.json", document}));
        LoadAndRun(engine, {{"objects", {{{"prefab", "fuzz"}}}}});
    }
    return 0;
}
