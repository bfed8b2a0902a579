/*
 * Keeps one entry per touch until the frame after it was shown as Ended. Down, Move and Up change
 * only the pending position and lift flag; BeginFrame turns those into phases and deltas and
 * rebuilds the published list.
 */
#include "platform/input/touch_tracker.h"

#include <algorithm>

namespace gw {

TouchTracker::Contact* TouchTracker::FindDown(int fingerId) {
    auto found = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& contact) {
        return !contact.lifted && contact.shown.fingerId == fingerId;
    });
    return found == contacts_.end() ? nullptr : &*found;
}

void TouchTracker::Down(int fingerId, glm::vec2 position) {
    if (Contact* contact = FindDown(fingerId)) {
        contact->latest = position;
        return;
    }
    // A finger lifted but not yet shown as Ended keeps its own entry: both are reported.
    Contact contact;
    contact.shown.fingerId = fingerId;
    contact.latest = position;
    contacts_.push_back(contact);
}

void TouchTracker::Move(int fingerId, glm::vec2 position) {
    if (Contact* contact = FindDown(fingerId)) contact->latest = position;
}

// Once lifted is set, FindDown skips this entry, so later events with the same id cannot change
// where the touch ended.
void TouchTracker::Up(int fingerId, glm::vec2 position) {
    if (Contact* contact = FindDown(fingerId)) {
        contact->latest = position;
        contact->lifted = true;
    }
}

void TouchTracker::BeginFrame() {
    // Runs before the phases are updated, so a touch is reported as Ended for exactly one frame.
    std::erase_if(contacts_,
                  [](const Contact& contact) { return contact.shown.phase == TouchPhase::Ended; });
    frame_.clear();
    for (Contact& contact : contacts_) {
        Touch& touch = contact.shown;
        if (!contact.everShown) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = glm::vec2(0.0f);
            contact.everShown = true;
        } else {
            // touch.position still holds the previous frame's value here and is overwritten only
            // below: going from (10, 10) to (13, 10) gives (3, 0) and Moved.
            touch.deltaPosition = contact.latest - touch.position;
            const bool moved = touch.deltaPosition != glm::vec2(0.0f);
            touch.phase = contact.lifted ? TouchPhase::Ended
                          : moved        ? TouchPhase::Moved
                                         : TouchPhase::Stationary;
        }
        touch.position = contact.latest;
        frame_.push_back(touch);
    }
}

}  // namespace gw
