#include "support/test_world.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace gw::test {

TempDir::TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("gw-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TestWorld::TestWorld(Prefs* prefs, bool withSystems)
    : engine(EngineOptions{assets.path(), prefs, withSystems}) {}

bool TestWorld::Load(const std::string& sceneJson, const std::string& name) {
    return engine.scenes().LoadDocument(name, nlohmann::json::parse(sceneJson));
}

void TestWorld::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
}

GameObject& TestWorld::Object(const std::string& path) {
    GameObject* o = engine.FindPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

}  // namespace gw::test
