#pragma once
// A test world with the UI system, a 1280 x 720 screen and a probe component whose
// operations write what they were called with into a journal, so tests can bind widget
// events to it from scene files and read back what fired.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace gw::test {

class UiProbe : public Component {
  public:
    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    void TakeFloat(float v);
    void TakeInt(int v);
    void TakeBool(bool v);
    void Show(GameObject* target);
    void Hide(GameObject* target);
    static std::vector<std::string> Take();

  private:
    static void Note(std::string entry);
};

// {"type": "UIRect", ...} placing a widget by its bottom-left corner and size, in canvas
// units from the canvas's bottom-left corner.
std::string At(float x, float y, float w, float h);

class UiWorld {
  public:
    UiWorld();
    ~UiWorld();

    // {"objects": [{"name": "Canvas", Canvas, "children": CHILDREN}, {"name": "Probe"}]}.
    void LoadCanvas(const std::string& children);
    UiSystem& ui() { return *ui_; }
    GameObject& Object(const std::string& path) { return world.Object(path); }
    template <class T>
    T& Get(const std::string& path) {
        return *world.Object(path).GetComponent<T>();
    }

    // Each feeds one event and runs one frame.
    void Down(glm::vec2 p, int finger = 0);
    void Move(glm::vec2 p, int finger = 0);
    void Up(glm::vec2 p, int finger = 0);
    void Tap(glm::vec2 p, int finger = 0);
    void Key(KeyCode key, bool down);
    void Step(int frames = 1, float dt = 0.02f) { world.Step(frames, dt); }

    TestWorld world;

  private:
    UiSystem* ui_;
};

}  // namespace gw::test
