#pragma once
// A target marker: its renderers show the base colour while the volume is empty and the
// finish colour while a "Cargo" load is inside. It keeps no count: any "Cargo" load leaving
// shows the base colour again, even with another still inside. Each renderer is coloured
// on its own copy of its material, so markers sharing a paint change one at a time.

#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/mesh_renderer.h"

namespace gw {

class targetChangeColor : public Component {
  public:
    // The marker made last.
    static inline Handle<targetChangeColor> Instance;

    std::vector<Handle<MeshRenderer>> _rend;
    Color baseColor{0, 0, 1, 1};
    Color finishColor{0, 1, 0, 1};

    // Shows the base colour.
    void ChangeColor();

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void Paint(const Color& color);
};

}  // namespace gw
