#pragma once
// The main menu's statistics screen: the saved counters, the balance and the experience
// bar. It only reads; LoadState runs at creation and refreshes on demand.

#include "platform/core/component.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace gw {

class Statistics : public Component {
  public:
    Handle<Text> TotalPassed;
    Handle<Text> TotalFailed;
    Handle<Text> PassedLevels;
    Handle<Text> TotalCollisions;
    Handle<Text> TotalScores;
    Handle<Text> levelXpTXT;
    Handle<Slider> levelXP;

    void LoadState();
    void Start() override { LoadState(); }
};

}  // namespace gw
