#pragma once
// Keeps the controls under a dialog from answering while it is open: once one of `dialogs`
// shows, the objects of `hides` that were showing are hidden, and they come back after the
// frame in which the last dialog closed, so the key that closed it (Escape, Return) never
// also presses a button underneath.

#include <vector>

#include "platform/core/component.h"

namespace gw {

class ModalDialogs : public Component {
  public:
    std::vector<Handle<GameObject>> dialogs;
    std::vector<Handle<GameObject>> hides;

    // After the frame's input: a key seen this frame has reached every control already.
    void LateUpdate() override;

  private:
    bool AnyOpen() const;

    std::vector<Handle<GameObject>> hidden_;
    bool open_ = false;
};

}  // namespace gw
