#pragma once
// A component that writes every hook it receives into one shared journal, so tests can
// read back the engine's order of calls.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace gw::test {

std::vector<std::string>& Journal();
// The journal entries of one frame phase, for compact expectations.
std::vector<std::string> TakeJournal();

class Recorder : public Component {
  public:
    // Runs inside the named hook, once; tests use it to act mid-frame.
    std::function<void()> onUpdate;
    int number = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override;
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void Count(int n) { Note("Count" + std::to_string(n)); }

    void Note(const std::string& hook) { Journal().push_back(gameObject().name + ":" + hook); }
};

}  // namespace gw::test
