#pragma once
// The level selection screen of the main menu: unlocked levels, their stars and best times,
// and the start of the chosen level through the loading screen.

#include <string>
#include <vector>

#include "levelplay/level_catalogue.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace gw {

class LevelSelect : public Component {
  public:
    // Lock overlays in button order from the button of level 1 on (level 0 has none).
    std::vector<Handle<GameObject>> Locks;
    // "TruckLevelNum" as read at creation: the highest level the screen accepts.
    int temp = 0;
    Handle<GameObject> currentMenu;
    Handle<GameObject> nextMenu;
    // Per level, the first, second and third star of its button.
    std::vector<Handle<GameObject>> star1Level;
    std::vector<Handle<GameObject>> star2Level;
    std::vector<Handle<GameObject>> star3Level;
    // Per level, the best-time label of its button; one entry per level of the screen.
    std::vector<Handle<Text>> bestTime;
    // Per level, the badge its button shows when the level list makes it a cargo or a
    // route level; parking levels show neither.
    std::vector<Handle<GameObject>> cargoBadge;
    std::vector<Handle<GameObject>> routeBadge;
    Handle<GameObject> selectDialog;
    Handle<GameObject> loading;
    // The level last accepted by SelectLevel.
    int tempID = 0;

    void SelectLevel(int id);
    void SelectLevelNow();
    // Registered as "delete": wipes the whole store.
    void delete_();

    void Start() override;
    std::string ValidateLoaded() const override;

  private:
    void ShowBestTime(int level) const;
    void ShowStars(int level) const;
    void ShowKind(int level, LevelKind kind) const;
    bool IsLevelOfScreen(int id) const;
};

}  // namespace gw
