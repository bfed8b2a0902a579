#pragma once
// Tells the player what the level shown asks for, in the words the level list gives its
// kind (a parking, cargo or route level): the help overlay's title and body, the goal
// banner of the first seconds and the finish panel's title. A label the list gives no text
// for keeps the scene's own. The first time the first level is played the help opens by
// itself once the level has faded in; the store remembers that under "HelpSeen" (ours).

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace gw {

class LevelBriefing : public Component {
  public:
    Handle<Text> helpTitle;
    Handle<Text> helpBody;
    Handle<Text> goal;
    Handle<Text> finishTitle;
    Handle<Text> helpKeys;        // a level with a machine of its own names that machine's keys
    Handle<GameObject> help;      // opened on the first play of the first level
    float firstHelpDelay = 1.5f;  // seconds of game time: after the level's fade-in

    // After the level loader, which keeps "TruckLevelID" to a level of the scene.
    void Start() override;

  private:
    Routine OpenFirstHelp();
};

}  // namespace gw
