/*
 * Registers the ad service with the engine and passes each frame's unscaled clock to the network
 * it owns.
 */
#include "platform/sdk/ad_system.h"

#include "platform/core/engine.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/local_data_folder.h"

namespace gw {
namespace {

// Ads rely on no other service, so they go last.
constexpr int kAdSystemOrder = 900;

[[maybe_unused]] const bool gRegistered = RegisterEngineSystem(
    kAdSystemOrder, [](Engine& engine) { return std::make_unique<AdSystem>(engine); });

}  // namespace

AdSystem::AdSystem(Engine& engine) : engine_(engine), network_(MakeLocalNetwork()) {}

AdSystem::~AdSystem() = default;

LocalAdNetwork* AdSystem::localNetwork() const {
    return dynamic_cast<LocalAdNetwork*>(network_.get());
}

void AdSystem::Use(std::unique_ptr<AdMediation> network) {
    // The assignment destroys the old network and its handler lists, so subscribers must subscribe
    // again on the new one.
    network_ = network ? std::move(network) : MakeLocalNetwork();
}

std::unique_ptr<AdMediation> AdSystem::MakeLocalNetwork() const {
    // Settings are read afresh on each call, so Use(nullptr) picks up the current folder and
    // flags.
    return std::make_unique<LocalAdNetwork>(
        ReadLocalAdSettings(LocalDataFolder(), CurrentLocalAdFlags()));
}

void AdSystem::AfterLateUpdate() {
    network_->Pump(engine_.time().unscaledTime);
}

}  // namespace gw
