#pragma once
// The world of the garage tests: an engine with its services over an in-memory store, a
// body material and machine prefabs in the test's assets folder, and operations called by
// their registered names, as the garage's buttons call them.

#include <string>

#include "platform/core/op_arg.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {

class GarageWorld {
  public:
    GarageWorld();

    // Loads {"objects": OBJECTS} as a scene of this name and runs its first frame.
    void Load(const std::string& objectsJson, const std::string& name = "Garage");
    // Calls the registered operation; fails the test when it is not registered.
    void Call(const std::string& path, const std::string& type, const std::string& op,
              const OpArg& arg = {});
    std::string TextOf(const std::string& path);
    bool Active(const std::string& path) { return world.Object(path).activeSelf(); }
    int Get(const std::string& key) const { return prefs.GetInt(key); }

    MemoryPrefs prefs;
    TestWorld world{&prefs, true};
};

// A machine prefab for vehicle `id`, tagged "Player": three exhausts, two ring sets of two
// objects, the five appliers with carID `id`, and a colour loader on "material:body".
std::string MachinePrefab(int id);

}  // namespace gw::test
