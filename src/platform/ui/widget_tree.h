#pragma once
// The widgets of every active canvas laid out for one screen size, in drawing order:
// canvases by sortingOrder (then scene order), and inside a canvas each object before its
// children and children in order, so a later widget lies on top. The UI system hit-tests
// this list and the painter draws it.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/rect.h"

namespace gw {

class Canvas;
class Engine;
class GameObject;
class Panel;
class Text;
class UIRect;
class UiControl;
class UiImage;

struct Widget {
    GameObject* object = nullptr;
    Rect rect;
    float scale = 1.0f;            // the canvas's pixels per unit
    int parent = -1;               // index of the enclosing widget; -1 for a canvas
    UiControl* control = nullptr;  // the object's enabled control, if any
    bool raycastTarget = false;    // catches touches: a control, or a graphic that does
};

struct Hit {
    bool overUi = false;  // something of the UI caught the point
    int widget = -1;      // the widget of the control that takes it, or -1
    UiControl* control = nullptr;
};

class WidgetTree {
  public:
    // Objects below an active, enabled canvas that are active and not being destroyed;
    // an object without a UIRect covers its parent's rectangle.
    // The list of widgets is walked out of the scene again only when objects or components
    // changed (GameObject::StructureChanges), the canvases or their order changed, or the
    // engine did; otherwise the kept list is placed again from its rectangles' current
    // values, which gives the same widgets a full walk would.
    void Build(Engine& engine, int screenWidth, int screenHeight);
    const std::vector<Widget>& widgets() const { return widgets_; }
    float screenHeight() const { return screenHeight_; }

    // What a touch at the point lands on: the topmost catching widget, and the nearest
    // control at or above it (a label on a button presses the button). An open control
    // that captures the screen takes every point.
    Hit HitTest(glm::vec2 point) const;
    int IndexOf(const UiControl* control) const;

  private:
    // What a widget's rectangle and catching are worked out from, kept beside it.
    struct Source {
        const Canvas* canvas = nullptr;  // for a canvas's own widget
        const UIRect* layout = nullptr;
        const Panel* panel = nullptr;
        const UiImage* image = nullptr;
        const Text* text = nullptr;
    };

    void Walk(const Rect& screen, int screenWidth, int screenHeight);
    void AddChildren(GameObject& object, int parentIndex);
    int Add(GameObject& object, const Rect& rect, float scale, int parentIndex);
    void Place(const Rect& screen, int screenWidth, int screenHeight);

    std::vector<Widget> widgets_;
    std::vector<Source> sources_;
    std::vector<Canvas*> canvases_;  // the ones walked, in drawing order
    const Engine* engine_ = nullptr;
    std::uint64_t walkedAt_ = 0;
    bool walked_ = false;
    float screenHeight_ = 0.0f;
};

}  // namespace gw
