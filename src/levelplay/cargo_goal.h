#pragma once
// What the three cargo goals (kargo, kargodozer, kargosistem1) share: the count of pieces
// delivered, kept under "sayi" for every goal of the level, and the completion that shows
// the finish object. Each goal counts the loads that enter its trigger volume by their tag;
// which tags count, and what else a counted piece does, is the goal's own table of rules.
//
// The count is written on each delivery and read back every frame, so a goal's count
// includes the pieces delivered to the other goals; a goal tests for completion only when
// it counts a piece itself. Each goal deletes the count when it is made, so a level loaded
// again (retried, continued) starts from nothing.

#include <span>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/registry.h"

namespace gw {

class CargoGoal : public Component {
  public:
    int kargosayisi = 0;  // pieces needed
    int sayi = 0;         // pieces delivered, as last read or written
    Handle<GameObject> finish;

    // Sets the shared count back to 0; every goal reads it at its next frame.
    void start();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

  protected:
    // What a piece of one tag does to the goal; tags without a rule are ignored.
    struct DeliveryRule {
        const char* tag;
        bool hidesArrow = false;    // right after the count goes up, before it is written
        bool closesGoal = false;    // the goal's own box collider goes: nothing counts after
        bool stopsMachine = false;  // a completion also switches the controls off
    };
    virtual std::span<const DeliveryRule> Rules() const = 0;
    virtual void HideArrow() {}
    virtual void SwitchOffControls() {}

  private:
    const DeliveryRule* RuleFor(const Collider& entering) const;
    void Count(const DeliveryRule& rule);
    // True when the count reached the pieces needed: the finish object shows.
    bool Test();
    void CloseVolume();
};

// The goals that stop the machine when a "kargo2" piece completes them.
class MachineStoppingGoal : public CargoGoal {
  public:
    Handle<GameObject> arackontrol;  // the driving controls
    Handle<GameObject> vinckontrol;  // the crane or attachment controls
    Handle<GameObject> canvas;       // the level's on-screen interface

  protected:
    void SwitchOffControls() override;
};

// The shared fields (in their order) and operation, for each goal's registration.
template <class T>
void DescribeCargoGoal(TypeBuilder<T>& t) {
    t.field("kargosayisi", &T::kargosayisi).field("sayi", &T::sayi).field("finish", &T::finish);
    t.op("start", &T::start);
}

template <class T>
void DescribeMachineStoppingGoal(TypeBuilder<T>& t) {
    DescribeCargoGoal(t);
    t.field("arackontrol", &T::arackontrol)
        .field("vinckontrol", &T::vinckontrol)
        .field("canvas", &T::canvas);
}

}  // namespace gw
