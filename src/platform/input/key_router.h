#pragma once
// Between the devices and the game's keys: keeps the physical keys and pad buttons held, and
// publishes into the game's KeyTracker the keys they hold through the key map in the current
// context (without a map: every key as itself, the pad's buttons by DefaultPadKey). Only
// changes are published, whenever something is fed, the context changes or the map does.
//
// While capturing (a controls screen waits for the key to bind), nothing reaches the game;
// what is held when capturing ends stays away from it until let go, so the key just bound
// does not also act.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/key_map.h"
#include "platform/input/key_tracker.h"

namespace gw {

class KeyRouter {
  public:
    void SetKey(KeyCode key, bool down, KeyTracker& game);
    void SetPad(PadButton button, bool down, KeyTracker& game);
    void SetMap(std::shared_ptr<KeyMap> map, KeyTracker& game);
    KeyMap* map() const { return map_.get(); }
    const std::shared_ptr<KeyMap>& sharedMap() const { return map_; }
    // After the map's bindings changed.
    void Refresh(KeyTracker& game) { Publish(game); }

    // The last owner still in wins; none: the map's default context.
    void EnterContext(const void* owner, std::string context, KeyTracker& game);
    void LeaveContext(const void* owner, KeyTracker& game);
    std::string_view context() const;

    void SetCapturing(bool capturing, KeyTracker& game);
    bool capturing() const { return capturing_; }

    void BeginFrame();
    const KeyTracker& physical() const { return physical_; }
    bool PadPressed(PadButton button) const { return Test(padPressed_, button); }

  private:
    static bool Test(const PadSet& set, PadButton button);
    void Publish(KeyTracker& game);

    std::shared_ptr<KeyMap> map_;
    std::vector<std::pair<const void*, std::string>> contexts_;
    bool capturing_ = false;
    KeyTracker physical_;
    KeySet keysHeld_, keysKeptAway_, published_;
    PadSet padFed_, padKeptAway_, padFedPressed_;
    PadSet padPressed_;  // this frame's reading
};

}  // namespace gw
