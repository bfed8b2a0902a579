#include "support/test_world.h"

#include <stdexcept>

namespace gw::test {

TestWorld::TestWorld(Prefs* prefs, bool withSystems)
    : engine(EngineOptions{assets.Path(), prefs, withSystems}) {}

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
