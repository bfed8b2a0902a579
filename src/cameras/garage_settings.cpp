/*
 * Decides once, at Start, whether the camera holder is active, using the name test shared with the
 * menu camera; an unset holder is skipped.
 */
#include "cameras/garage_settings.h"

#include "cameras/menu_camera.h"
#include "platform/core/registry.h"

namespace gw {

void GarageSettings::Start() {
    if (cameraParent) cameraParent->SetActive(!IsGarageScene(engine(), garageSceneName));
}

GW_REGISTER_COMPONENT(GarageSettings) {
    t.field("garageSceneName", &GarageSettings::garageSceneName)
        .field("cameraParent", &GarageSettings::cameraParent);
}

}  // namespace gw
