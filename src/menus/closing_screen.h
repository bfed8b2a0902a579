#pragma once
// The end of the game: shown from the last level's finish panel, it says that every level is
// done and how many of the stars there are the player holds.

#include <string>

#include "menus/level_loader.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace gw {

class ClosingScreen : public Component {
  public:
    Handle<LevelLoader> levels;  // whose list gives the number of levels
    Handle<Text> starsText;
    // "{stars}" and "{most}" are put in.
    std::string starsFormat = "{stars} of {most} stars";

    // Shows the screen.
    void Show();
    // The stars are counted whenever the screen comes on.
    void OnEnable() override;
};

}  // namespace gw
