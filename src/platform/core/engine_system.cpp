/*
 * Collects service factories in one list and returns copies sorted by order.
 */
#include "platform/core/engine_system.h"

#include <algorithm>

namespace gw {
namespace {
std::vector<std::pair<int, EngineSystemFactory>>& Factories() {
    // Built on first call, so registration works whichever file's static initialisers run first.
    static std::vector<std::pair<int, EngineSystemFactory>> factories;
    return factories;
}
}  // namespace

bool RegisterEngineSystem(int order, EngineSystemFactory factory) {
    Factories().emplace_back(order, std::move(factory));
    return true;
}

std::vector<std::pair<int, EngineSystemFactory>> EngineSystemFactories() {
    auto sorted = Factories();
    // Equal orders keep their registration sequence.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return sorted;
}

}  // namespace gw
