#pragma once
// Drives the widgets from the player's input, once a frame after LateUpdate: each new touch
// goes to the topmost control under it, which then gets that finger's drags and its lift;
// keys go to every control that takes input, except those that came on during this frame. It also
// tells the 3D view which fingers belong to the UI: a finger that went down on a widget (or on a
// control that still holds it) stays the UI's until it lifts, so a camera drag never starts from a
// button.

#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"
#include "platform/input/touch.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/widget_tree.h"

namespace gw {

class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    void AfterLateUpdate() override;

    // Whether any finger of this frame, or this finger, is the UI's. Asked before the UI's
    // turn in the frame, new touches are hit-tested against the widgets as they are now.
    bool PointerOverUi();
    bool PointerOverUi(int fingerId);

  private:
    struct Finger {
        int id = 0;
        Handle<UiControl> control;  // what it pressed, while that takes input
        bool overUi = false;        // it went down on the UI
    };
    struct FingerOver {
        int id;
        bool overUi;
    };

    Finger* FindFinger(int id);
    bool OverUi(const Touch& touch);
    void ReleaseControlsThatLeft();
    void Dispatch(const Touch& touch);
    PointerEvent EventFor(const Touch& touch, int widget) const;
    // Works out which fingers of this frame are the UI's, once per frame.
    void RefreshOver();

    Engine& engine_;
    WidgetTree tree_;
    int treeFrame_ = -1;
    std::vector<Finger> fingers_;
    std::vector<Handle<UiControl>> takingInput_;  // controls that took input last frame
    std::vector<UiControl*> controlsNow_;         // this frame's, kept for its room
    std::vector<FingerOver> over_;
    int overFrame_ = -1;
};

}  // namespace gw
