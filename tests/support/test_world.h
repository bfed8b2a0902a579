#pragma once
// A small world for tests: an engine over a temporary assets folder, scenes built from JSON
// text in a few lines, frames stepped with a fixed delta.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "support/temp_folder.h"

namespace gw::test {

class TestWorld {
  public:
    explicit TestWorld(Prefs* prefs = nullptr, bool withSystems = false);

    // Loads {"objects": [...]} given as JSON text; false when the loader refused it.
    bool Load(const std::string& sceneJson, const std::string& name = "test");
    void Step(int frames = 1, double dt = 0.02);
    GameObject& Object(const std::string& path);
    // Calls the registered operation `op` of the object's component `type`; fails the test
    // when the component does not register it under that name.
    void Call(const std::string& path, const std::string& type, const std::string& op,
              const OpArg& arg = {});

    TempFolder assets;
    Engine engine;
};

}  // namespace gw::test
