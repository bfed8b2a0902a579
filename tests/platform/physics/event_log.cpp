/*
 * Steps a world and appends the events of that step to running logs, tagged with the step's index
 * from 0, so counts by phase cover the whole run. Steps made on the world directly are not logged.
 */
#include "event_log.h"

#include <algorithm>

#include "physics_scene.h"

namespace gw::test {

void EventLog::Step() {
    world_.Step();
    for (const TriggerEvent& e : world_.TriggerEvents()) triggers_.push_back({step_, e});
    for (const CollisionEvent& e : world_.CollisionEvents()) collisions_.push_back({step_, e});
    // Raised last, so both kinds of event from one step share an index.
    ++step_;
}

void EventLog::StepFor(float seconds) {
    for (int i = StepsIn(seconds); i > 0; --i) Step();
}

int EventLog::Count(ContactPhase phase) const {
    return static_cast<int>(
        std::count_if(triggers_.begin(), triggers_.end(),
                      [&](const LoggedTrigger& t) { return t.event.phase == phase; }));
}

int EventLog::CollisionCount(ContactPhase phase) const {
    return static_cast<int>(
        std::count_if(collisions_.begin(), collisions_.end(),
                      [&](const LoggedCollision& c) { return c.event.phase == phase; }));
}

}  // namespace gw::test
