#pragma once
// WATCH BEST on the level selection: shown while the level in the keyboard's ring (before a
// key is used, the level last chosen) has a best replay kept (replays/levelN.json in the
// data folder), it plays that replay, and the menu comes back once the replay is left.

#include "platform/core/component.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_navigator.h"

namespace gw {

class WatchBest : public Component {
  public:
    Handle<GameObject> button;
    Handle<Text> label;
    // The level panel's ring; its rows are the level buttons "L0", "L1", … and BACK.
    Handle<UiNavigator> navigator;

    void Watch();

    void OnEnable() override;
    void Update() override;

  private:
    int Level() const;
    void Refresh(int level);

    int shownLevel_ = -1;
};

}  // namespace gw
