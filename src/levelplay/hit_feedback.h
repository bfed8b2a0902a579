#pragma once
// What a counted hit looks and feels like: the screen's edge flashes red, the follow
// cameras jolt for a moment and "−1 ★" shows beside the hits counter, each fading out over
// its own time. The obstacles' collision counters call Show on the level's one.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/follow_camera.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"

namespace gw {

class HitFeedback : public Component {
  public:
    // The active one of the scene, if any, shows a hit.
    static void ShowIn(Engine& engine);

    std::vector<Handle<Panel>> edges;  // the strips along the screen's edge
    Handle<Text> lostStar;             // "−1 ★" by the counter
    std::vector<Handle<FollowCamera>> cameras;
    float flashSeconds = 0.45f;
    float labelSeconds = 1.4f;
    float shakeMetres = 0.22f;
    float shakeSeconds = 0.35f;

    void Show();

    void Start() override;
    void Update() override;

  private:
    void Fade(float flashShare, float labelShare);

    std::vector<float> edgeAlpha_;  // as the scene drew them
    float labelAlpha_ = 1;
    float flashLeft_ = 0;
    float labelLeft_ = 0;
};

}  // namespace gw
