#pragma once
// Tells the player that what they do is not being saved, and why, for as long as the
// preferences store reports a problem: `panel` shows while there is one, and `label` reads
// `message` followed by the store's reason. Saved progress that the store found damaged when
// it opened is told the same way, for the whole run, with `damageMessage`, while saving works;
// so is a key map that was refused (`controlsMessage`), until the player saves new controls.
// Put it on an active object of a canvas, after the other widgets so it draws over them;
// keep the panel inactive in the scene file.

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gw {

class Text;

class SaveNotice : public Component {
  public:
    Handle<GameObject> panel;
    Handle<Text> label;
    std::string message = "Progress is not being saved: ";
    std::string damageMessage = "Saved progress was damaged: ";
    std::string controlsMessage = "Your controls could not be read, the defaults play: ";

    void Start() override { Follow(); }
    void Update() override { Follow(); }

  private:
    void Follow();

    std::string shownNotice_;
};

}  // namespace gw
