/*
 * Switches the camera, the checkpoints and the help arrow when a "Player" collider enters or
 * leaves the trigger. The view is put into the switcher's list on entry and the former camera is
 * put back on exit, with lent_ and lentOver_ remembering the loan between the two events.
 */
#include "levelplay/trailer_camera.h"

#include "levelplay/scene_refs.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace gw {

void TrailerCamera::Awake() {
    SetActive(checkPoints, false);
    if (!manager) manager = engine().FindObjectOfType<CameraSwitcher>();
}

void TrailerCamera::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (manager) {
        // Lend first: ActivateCamera picks by index, so the view must already be in its place.
        LendView();
        manager->ActivateCamera(cameraIndex);
        manager->AllowChange(false);
    }
    SetActive(checkPoints, true);
    if (helpArrow) engine().Destroy(helpArrow.get());
}

void TrailerCamera::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player") || !manager) return;
    // The first camera takes over before the view is switched off and leaves the list.
    manager->ActivateCamera(0);
    manager->AllowChange(true);
    TakeViewBack();
}

void TrailerCamera::LendView() {
    // Without the lent_ check, a second "Player" collider entering would record the view itself as
    // the camera to give back.
    if (!view || lent_ || cameraIndex < 0) return;
    const auto& cameras = manager->cameras;
    // A place past the end of the list held nothing, so null is what goes back there.
    lentOver_ = cameraIndex < static_cast<int>(cameras.size()) ? cameras[cameraIndex] : nullptr;
    manager->SetCamera(cameraIndex, view.get());
    lent_ = true;
}

void TrailerCamera::TakeViewBack() {
    if (!lent_) return;
    if (view) view->SetEnabled(false);
    manager->SetCamera(cameraIndex, lentOver_.get());
    lentOver_.reset();
    lent_ = false;
}

GW_REGISTER_COMPONENT(TrailerCamera) {
    t.field("manager", &TrailerCamera::manager)
        .field("cameraIndex", &TrailerCamera::cameraIndex)
        .field("helpArrow", &TrailerCamera::helpArrow)
        .field("checkPoints", &TrailerCamera::checkPoints)
        .field("view", &TrailerCamera::view);
}

}  // namespace gw
