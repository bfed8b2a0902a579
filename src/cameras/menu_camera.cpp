/*
 * Matches the garage name anywhere in the active scene's name, case included: "Garage2" counts,
 * "garage" does not. The menu camera tests it once, at Start.
 */
#include "cameras/menu_camera.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

bool IsGarageScene(Engine& engine, std::string_view garageName) {
    return engine.scenes().activeSceneName().find(garageName) != std::string::npos;
}

void MenuCamera::Start() {
    if (IsGarageScene(engine())) gameObject().SetActive(false);
}

GW_REGISTER_COMPONENT(MenuCamera) {}

}  // namespace gw
