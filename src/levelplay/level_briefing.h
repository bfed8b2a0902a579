#pragma once
// Tells the player what the level shown asks for, in the words the level list gives its
// kind (a parking, cargo or route level): the help overlay's title and body, the goal
// banner of the first seconds and the finish panel's title. A label the list gives no text
// for keeps the scene's own.

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace gw {

class LevelBriefing : public Component {
  public:
    Handle<Text> helpTitle;
    Handle<Text> helpBody;
    Handle<Text> goal;
    Handle<Text> finishTitle;

    // After the level loader, which keeps "TruckLevelID" to a level of the scene.
    void Start() override;
};

}  // namespace gw
