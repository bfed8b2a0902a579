#pragma once
// Puts a trailer and the loads it carries back where the level started them once the
// trailer has lain tipped over, or one of its loads has lain off it, for a while: a load on
// the ground beside its trailer could never be brought in, and the level would be lost
// without a word. The machine that tows it lets go first; everything comes back at rest,
// and the player hitches again.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace gw {

class TrailerReturn : public Component {
  public:
    std::vector<Handle<GameObject>> loads;  // what rides on it from the start
    float maxTilt = 50;       // degrees off upright beyond which the trailer has tipped
    float dropHeight = 0.5f;  // a load lower than this above the trailer's base has fallen off
    float dropReach = 3;      // or farther than this from it across the ground, metres
    float secondsOut = 2;     // game time so before everything comes back

    void Start() override;
    void Update() override;

  private:
    bool Tipped() const;
    bool LoadOff() const;
    void PutBack();

    struct Pose {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
    };
    Pose start_;
    std::vector<Pose> loadStarts_;
    float secondsOut_ = 0;
};

}  // namespace gw
