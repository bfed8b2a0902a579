#pragma once
// A small world for tests: an engine over a temporary assets folder, scenes built from JSON
// text in a few lines, frames stepped with a fixed delta.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace gw::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the folder, making its parent folders.
    void Write(const std::string& relative, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

class TestWorld {
  public:
    explicit TestWorld(Prefs* prefs = nullptr, bool withSystems = false);

    // Loads {"objects": [...]} given as JSON text; false when the loader refused it.
    bool Load(const std::string& sceneJson, const std::string& name = "test");
    void Step(int frames = 1, double dt = 0.02);
    GameObject& Object(const std::string& path);

    TempDir assets;
    Engine engine;
};

}  // namespace gw::test
