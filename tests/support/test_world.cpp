/*
 * Wraps an engine so that a test can load a scene from JSON text, advance frames itself and reach
 * objects by path.
 */
#include "support/test_world.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/registry.h"

namespace gw::test {

// assets is declared before engine, so its folder exists when the options take the path.
TestWorld::TestWorld(Prefs* prefs, bool withSystems)
    : engine(EngineOptions{assets.Path(), prefs, withSystems}) {}

bool TestWorld::Load(const std::string& sceneJson, const std::string& name) {
    // Malformed JSON throws in parse; false comes only from the loader.
    return engine.scenes().LoadDocument(name, nlohmann::json::parse(sceneJson));
}

void TestWorld::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
}

GameObject& TestWorld::Object(const std::string& path) {
    GameObject* o = engine.FindPath(path);
    // Throwing lets callers use the reference without a null check.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

void TestWorld::Call(const std::string& path, const std::string& type, const std::string& op,
                     const OpArg& arg) {
    const TypeInfo* info = Registry::Find(type);
    ASSERT_NE(info, nullptr) << type << " is not registered";
    const OpInfo* operation = info->FindOp(op);
    ASSERT_NE(operation, nullptr) << type << " registers no operation " << op;
    EXPECT_TRUE(CallOperation(&Object(path), *info, *operation, arg));
}

}  // namespace gw::test
