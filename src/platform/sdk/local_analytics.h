#pragma once
// The analytics SDK of a local run: each event is appended as one JSON line to the outbox
// file "analytics-outbox.jsonl" in the data folder, its parameters in their order with
// their own value types:
//   {"event": "ad_impression", "parameters": [{"name": "ad_platform", "value": "..."}, ...]}
// The dependency check finds the data folder writable on its worker thread. Without a data
// folder nothing is written.

#include <atomic>
#include <filesystem>

#include "platform/sdk/analytics.h"
#include "platform/sdk/worker_thread.h"

namespace gw {

class LocalAnalytics : public Analytics {
  public:
    static constexpr const char* kOutboxName = "analytics-outbox.jsonl";

    explicit LocalAnalytics(std::filesystem::path dataFolder);
    // Waits for a dependency check still running: its continuation may call this service.
    ~LocalAnalytics() override { worker_.Join(); }

    std::filesystem::path outbox() const;
    bool appCreated() const { return appCreated_.load(); }

    void CheckAndFixDependenciesAsync(DependencyContinuation continuation) override;
    void DefaultApp() override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

  private:
    DependencyStatus CheckDependencies() const;

    const std::filesystem::path dataFolder_;
    std::atomic<bool> appCreated_ = false;
    WorkerThread worker_;
};

}  // namespace gw
