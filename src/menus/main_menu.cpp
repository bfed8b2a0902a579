/*
 * Passes the two buttons on to the engine; the panel goes up before the load is requested, so it
 * is already active when loading begins.
 */
#include "menus/main_menu.h"

#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/ui/loading_screen.h"

namespace gw {

void MainMenu::LoadLevel(std::string name) {
    SetActive(Loading, true);
    LoadingScreen::Load(engine(), name);
}

void MainMenu::Exit() {
    engine().Quit();
}

GW_REGISTER_COMPONENT(MainMenu) {
    t.field("Loading", &MainMenu::Loading);
    t.op("LoadLevel", &MainMenu::LoadLevel).op("Exit", &MainMenu::Exit);
}

}  // namespace gw
