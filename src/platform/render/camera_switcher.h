#pragma once
// Puts one camera of a list on at a time. On waking it keeps the first enabled camera of
// the list (the first camera when none is) and disables the others. NextCamera is the
// player's request and can be locked with AllowChange(false) (a scripted view); the game's
// own ActivateCamera is never locked.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gw {

class Camera;

class CameraSwitcher : public Component {
  public:
    std::vector<Handle<Camera>> cameras;
    bool allowChange = true;

    // The next camera of the list that still exists (after the last, the first) alone on;
    // nothing while changes are not allowed.
    void NextCamera();
    // Camera n alone on; out of range, or a camera that is gone, changes nothing (logged).
    void ActivateCamera(int n);
    void AllowChange(bool allow) { allowChange = allow; }
    // Puts a camera made after the scene loaded (one inside a machine created at run time)
    // into place n of the list, growing the list to reach it; it is on only if n is the
    // camera on now.
    void SetCamera(int n, Camera* camera);
    // The index of the camera on.
    int currentCamera() const { return current_; }

    void Awake() override;

  private:
    void Show(int index);
    int current_ = 0;
};

}  // namespace gw
