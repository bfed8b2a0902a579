#pragma once
// A small world for tests: an engine over a temporary assets folder, scenes built from JSON
// text in a few lines, frames stepped with a fixed delta.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "support/temp_folder.h"

namespace gw::test {

class TestWorld {
  public:
    explicit TestWorld(Prefs* prefs = nullptr, bool withSystems = false);

    // Loads {"objects": [...]} given as JSON text; false when the loader refused it.
    bool Load(const std::string& sceneJson, const std::string& name = "test");
    void Step(int frames = 1, double dt = 0.02);
    GameObject& Object(const std::string& path);

    TempFolder assets;
    Engine engine;
};

}  // namespace gw::test
