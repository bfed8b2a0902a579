#include "cameras/drag_camera.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void DragCamera::Start() {
    StartCoroutine(Creation());
}

Routine DragCamera::Creation() {
    co_await WaitForEndOfFrame{};
    if (!cm) {
        if (GameObject* orbit = engine().Find("Camera-4-Orbit"))
            cm = orbit->GetComponent<CameraMove>();
    }
    if (!cm) SetEnabled(false);
}

void DragCamera::EnableDrag(bool state) {
    // Without a camera (this gate switched itself off) a drag changes nothing.
    if (cm) cm->canDrag = state;
}

GW_REGISTER_COMPONENT(DragCamera) {
    t.field("cm", &DragCamera::cm);
    t.op("EnableDrag", &DragCamera::EnableDrag);
}

}  // namespace gw
