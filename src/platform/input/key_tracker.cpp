/*
 * Buffers key changes between frames and publishes them in one step, so queries read only the
 * published sets.
 */
#include "platform/input/key_tracker.h"

namespace gw {

void KeyTracker::Set(KeyCode key, bool down) {
    const auto index = static_cast<std::size_t>(key);
    if (key == KeyCode::None || index >= kKeyCodeCount) return;
    if (fedHeld_.test(index) == down) return;
    fedHeld_.set(index, down);
    (down ? fedPressed_ : fedReleased_).set(index);
}

void KeyTracker::BeginFrame() {
    held_ = fedHeld_;
    pressed_ = fedPressed_;
    released_ = fedReleased_;
    // Only the edges are cleared; fedHeld_ carries over, so a key kept down stays held in later
    // frames.
    fedPressed_.reset();
    fedReleased_.reset();
}

bool KeyTracker::Test(const Keys& keys, KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kKeyCodeCount && keys.test(index);
}

}  // namespace gw
