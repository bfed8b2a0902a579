#pragma once
// Every level is a child object of the one level scene; the loader shows only the level
// stored under "TruckLevelID" each time that scene loads.

#include <vector>

#include "platform/core/component.h"

namespace gw {

class LevelLoader : public Component {
  public:
    // Indexed by level number.
    std::vector<Handle<GameObject>> Levels;
    // Shown while the last level of the list plays and hidden on every other: the cards
    // that cover the finish and failure panels' way on, as no level follows the last.
    std::vector<Handle<GameObject>> lastLevelOnly;

    void Start() override;

  private:
    // The stored level number, kept inside the list so a hand-edited store or a Continue
    // past the last level still plays a level.
    int StoredLevelWithinList() const;
};

}  // namespace gw
