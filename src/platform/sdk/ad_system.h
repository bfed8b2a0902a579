#pragma once
// The process's ad network as an engine service: found with engine.system<AdSystem>(), it
// owns the network and pumps it once a frame after LateUpdate with the unscaled clock, so
// ads load, show and close while the game is paused too. A local network by default, set
// up from the data folder's settings file and the command line (local_ad_settings.h);
// tests swap in a fake with Use.

#include <memory>

#include "platform/core/engine_system.h"
#include "platform/sdk/ad_mediation.h"

namespace gw {

class Engine;
class LocalAdNetwork;

class AdSystem : public EngineSystem {
  public:
    explicit AdSystem(Engine& engine);
    ~AdSystem() override;

    AdMediation& network() { return *network_; }
    // The local network, for the window's overlay; null when another network is in use.
    LocalAdNetwork* localNetwork() const;
    // Replaces the network; subscriptions to the old one end with it. Null restores a
    // local network.
    void Use(std::unique_ptr<AdMediation> network);

    void AfterLateUpdate() override;

  private:
    Engine& engine_;
    std::unique_ptr<AdMediation> MakeLocalNetwork() const;

    std::unique_ptr<AdMediation> network_;
};

}  // namespace gw
