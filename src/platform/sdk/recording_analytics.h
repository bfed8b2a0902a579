#pragma once
// A fake analytics SDK for tests: it records the events it is given and runs the
// dependency check on a real worker thread, completing with the status the test sets.

#include <atomic>
#include <string>
#include <vector>

#include "platform/sdk/analytics.h"
#include "platform/sdk/worker_thread.h"

namespace gw {

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

class RecordingAnalytics : public Analytics {
  public:
    ~RecordingAnalytics() override { worker_.Join(); }

    void SetDependencyStatus(DependencyStatus status) { status_ = status; }
    // Waits for a dependency check in progress to finish its continuation.
    void WaitForDependencyCheck() { worker_.Join(); }

    int dependencyChecks() const { return dependencyChecks_; }
    int defaultAppCalls() const { return defaultAppCalls_.load(); }
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    void CheckAndFixDependenciesAsync(DependencyContinuation continuation) override;
    void DefaultApp() override { ++defaultAppCalls_; }
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override {
        events_.push_back({name, parameters});
    }

  private:
    DependencyStatus status_ = DependencyStatus::Available;
    int dependencyChecks_ = 0;
    std::atomic<int> defaultAppCalls_ = 0;
    std::vector<AnalyticsEvent> events_;
    WorkerThread worker_;
};

}  // namespace gw
