#include "platform/sdk/ad_system.h"

#include "platform/core/engine.h"
#include "platform/sdk/local_ad_network.h"

namespace gw {
namespace {

double gLocalAdFill = 1.0;

// Ads rely on no other service, so they go last.
constexpr int kAdSystemOrder = 900;

[[maybe_unused]] const bool gRegistered = RegisterEngineSystem(
    kAdSystemOrder, [](Engine& engine) { return std::make_unique<AdSystem>(engine); });

}  // namespace

void SetLocalAdFill(double fill) {
    gLocalAdFill = fill;
}

double LocalAdFill() {
    return gLocalAdFill;
}

AdSystem::AdSystem(Engine& engine)
    : engine_(engine), network_(std::make_unique<LocalAdNetwork>(gLocalAdFill)) {}

AdSystem::~AdSystem() = default;

LocalAdNetwork* AdSystem::localNetwork() const {
    return dynamic_cast<LocalAdNetwork*>(network_.get());
}

void AdSystem::Use(std::unique_ptr<AdMediation> network) {
    network_ = network ? std::move(network) : std::make_unique<LocalAdNetwork>(gLocalAdFill);
}

void AdSystem::AfterLateUpdate() {
    network_->Pump(engine_.time().unscaledTime);
}

}  // namespace gw
