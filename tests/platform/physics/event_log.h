#pragma once
// Collects a world's events step by step, for tests that read a whole run back.

#include <vector>

#include "platform/physics/physics_world.h"

namespace gw::test {

struct LoggedTrigger {
    int step;
    TriggerEvent event;
};

struct LoggedCollision {
    int step;
    CollisionEvent event;
};

class EventLog {
  public:
    explicit EventLog(PhysicsWorld& world) : world_(world) {}

    // One world step, keeping its events.
    void Step();
    void StepFor(float seconds);

    int Count(ContactPhase phase) const;  // trigger events of that phase
    int CollisionCount(ContactPhase phase) const;
    const std::vector<LoggedTrigger>& triggers() const { return triggers_; }
    const std::vector<LoggedCollision>& collisions() const { return collisions_; }
    int steps() const { return step_; }

  private:
    PhysicsWorld& world_;
    int step_ = 0;
    std::vector<LoggedTrigger> triggers_;
    std::vector<LoggedCollision> collisions_;
};

}  // namespace gw::test
