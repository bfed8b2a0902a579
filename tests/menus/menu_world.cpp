/*
 * Helpers that write scene files into the test world's assets, load them at once or wait for a
 * background load, and drive the menu by operation name or key press.
 */
#include "menu_world.h"

#include <chrono>
#include <thread>

namespace gw::test {

using namespace std::chrono_literals;

void MenuWorld::WriteScene(const std::string& name, const std::string& objectsJson) {
    world.assets.Write("scenes/" + name + ".json", R"({"objects": )" + objectsJson + "}");
}

bool MenuWorld::LoadScene(const std::string& name, const std::string& objectsJson) {
    WriteScene(name, objectsJson);
    // Gives false when the scene cannot be loaded, which some tests expect.
    return world.engine.scenes().LoadNow(name);
}

void MenuWorld::FinishLoading() {
    // A background load parses on a worker thread: give it real time, not just frames.
    for (int frame = 0; frame < 5000 && world.engine.scenes().hasPendingLoad(); ++frame) {
        world.Step();
        if (world.engine.scenes().hasPendingLoad()) std::this_thread::sleep_for(1ms);
    }
    // Reached with a load still pending only after 5000 frames, each followed by a pause of at
    // least 1 ms.
    ASSERT_FALSE(world.engine.scenes().hasPendingLoad()) << "the scene load never finished";
}

void MenuWorld::Call(const std::string& path, const std::string& type, const std::string& op,
                     const OpArg& arg) {
    world.Call(path, type, op, arg);
}

// Takes two frames, so the next press of the same key is seen as a new one.
void MenuWorld::PressKey(KeyCode key) {
    world.engine.input().SetKeyState(key, true);
    world.Step();
    world.engine.input().SetKeyState(key, false);
    world.Step();
}

}  // namespace gw::test
