#pragma once
// WATCH BEST on the level selection: shown while the level last chosen has a best replay
// kept (replays/levelN.json in the data folder), it plays that replay, and the menu comes
// back once the replay is left.

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace gw {

class WatchBest : public Component {
  public:
    Handle<GameObject> button;
    Handle<Text> label;

    void Watch();

    void OnEnable() override;
    void Update() override;

  private:
    void Refresh(int level);

    int shownLevel_ = -1;
};

}  // namespace gw
