/*
 * Switches between the cameras of a list by enabling one and disabling the rest. Awake, NextCamera
 * and ActivateCamera each settle on an index and hand it to Show, which records it in current_;
 * SetCamera edits the list and matches the newcomer to that index.
 */
#include "platform/render/camera_switcher.h"

#include <string>

#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"

namespace gw {

void CameraSwitcher::Awake() {
    int first = 0;
    // Walking backwards leaves the lowest enabled index in first, or 0 when none is enabled.
    for (int i = static_cast<int>(cameras.size()) - 1; i >= 0; --i) {
        if (cameras[i] && cameras[i]->enabled()) first = i;
    }
    if (!cameras.empty()) Show(first);
}

void CameraSwitcher::NextCamera() {
    if (!allowChange) return;
    const int count = static_cast<int>(cameras.size());
    for (int step = 1; step <= count; ++step) {
        // With three cameras and current_ at 2, step 1 gives 3 % 3 = 0. The last step returns to
        // current_ itself, and an empty list never reaches the modulo.
        int index = (current_ + step) % count;
        if (cameras[index]) {
            Show(index);
            return;
        }
    }
}

void CameraSwitcher::ActivateCamera(int n) {
    const int count = static_cast<int>(cameras.size());
    if (n < 0 || n >= count) {
        Log::Warning("CameraSwitcher on " + gameObject().path() + ": no camera " +
                     std::to_string(n) + " (the list holds " + std::to_string(count) + ")");
        return;
    }
    if (!cameras[n]) {
        Log::Warning("CameraSwitcher on " + gameObject().path() + ": camera " + std::to_string(n) +
                     " no longer exists");
        return;
    }
    Show(n);
}

void CameraSwitcher::SetCamera(int n, Camera* camera) {
    if (n < 0) return;
    if (n >= static_cast<int>(cameras.size())) cameras.resize(n + 1);
    cameras[n] = camera;
    if (camera) camera->SetEnabled(n == current_);
}

// The index must lie within the list; callers check that first.
void CameraSwitcher::Show(int index) {
    current_ = index;
    for (int i = 0; i < static_cast<int>(cameras.size()); ++i) {
        if (cameras[i] && i != index) cameras[i]->SetEnabled(false);
    }
    if (cameras[index]) cameras[index]->SetEnabled(true);
}

GW_REGISTER_COMPONENT(CameraSwitcher) {
    t.field("cameras", &CameraSwitcher::cameras).field("allowChange", &CameraSwitcher::allowChange);
    t.op("NextCamera", &CameraSwitcher::NextCamera)
        .op("ActivateCamera", &CameraSwitcher::ActivateCamera)
        .op("AllowChange", &CameraSwitcher::AllowChange);
}

}  // namespace gw
