#pragma once
// The main menu's helper: sets up the saved state of a fresh install as soon as the menu
// exists, answers the menu buttons (load a scene, open an address, quit, show and hide
// panels) and three keys: Escape toggles the exit panel; with developer mode on, H wipes the
// store and E adds coins.

#include <string>

#include "menus/first_run.h"
#include "platform/core/component.h"

namespace gw {

class MainUtility : public Component {
  public:
    Handle<GameObject> Loading;
    Handle<GameObject> exitMenu;
    int startingScore = kDefaultStartingCoins;

    void LoadLevel(std::string name);
    void OpenURL(std::string address);
    void Exit();
    void SetTrue(GameObject* target);
    void SetFalse(GameObject* target);
    void ToggleObject(GameObject* target);

    // Before any Start of the menu scene, so every screen reads the first-start state.
    void Awake() override;
    void Update() override;

  private:
    void WipeStore();
    void AddDeveloperCoins();
};

}  // namespace gw
