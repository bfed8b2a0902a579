#pragma once
// The world of the menu tests: an engine with its services over an in-memory store, scene
// files written into the test's assets folder, and calls of operations by their registered
// names, as buttons and scripts make them.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/op_arg.h"
#include "platform/prefs/memory_prefs.h"
#include "support/test_world.h"

namespace gw::test {

class MenuWorld {
  public:
    MenuWorld() : world(&prefs, true) {}

    // Writes assets/scenes/NAME.json and loads it at once; false when the loader refused it.
    bool LoadScene(const std::string& name, const std::string& objectsJson);
    void WriteScene(const std::string& name, const std::string& objectsJson);
    // Steps until a background or end-of-frame load has swapped its scene in.
    void FinishLoading();
    // Calls the registered operation `op` of the object's component `type`; fails the test
    // when the component does not register it under that name.
    void Call(const std::string& path, const std::string& type, const std::string& op,
              const OpArg& arg = {});
    bool Active(const std::string& path) { return world.Object(path).activeSelf(); }
    void PressKey(KeyCode key);

    MemoryPrefs prefs;
    TestWorld world;
};

}  // namespace gw::test
