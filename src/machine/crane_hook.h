#pragma once
// The crane's hook: it grabs a load it touches and lets it go again, at the press of one
// button or key. Only a loose load can be grabbed: a body that moves (not static, not
// kinematic) and is no part of the crane, so the hook never holds on to its own machine,
// the ground or a building. What it grabs hangs from it on `grip`, a joint on the hook's
// own body kept switched off while nothing hangs there (a joint switched on without an
// object would hold the hook to the world). A load that goes (destroyed, switched off) is
// simply gone from the hook; the joint lets go of it by itself.

#include <vector>

#include "platform/core/component.h"
#include "platform/input/key_code.h"
#include "platform/physics/joint.h"

namespace gw {

class Collider;
class Rigidbody;

class CraneHook : public Component {
  public:
    Handle<Joint> grip;          // on the hook's body; holds the load grabbed
    Handle<GameObject> machine;  // the crane: none of its parts is ever grabbed
    KeyCode KeyHook = KeyCode::None;

    // HOOK: grabs a touching load, or lets the one held go.
    void Hook();
    void Grab();
    void Release();
    // The load hanging on the hook, or null.
    GameObject* held() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    // The body of a collider the hook may take hold of, or null.
    Rigidbody* Grabbable(const Collider& collider) const;

    std::vector<Handle<Collider>> touching_;
    Handle<GameObject> held_;
};

}  // namespace gw
