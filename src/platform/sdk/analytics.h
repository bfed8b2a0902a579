#pragma once
// The analytics SDK as the game sees it: named events with ordered parameters of text or
// double values. Before use its dependencies are checked asynchronously; the check's
// continuation runs on a worker thread and may touch only this service and the log, so
// DefaultApp is safe to call from there. Everything else runs on the main thread.

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace gw {

// 0 means the SDK can be used; any other value says why not.
enum class DependencyStatus {
    Available = 0,
    UnavailableMissing = 1,
    UnavailablePermission = 2,
    UnavailableOther = 3
};

const char* DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

class Analytics {
  public:
    using DependencyContinuation = std::function<void(DependencyStatus)>;

    Analytics() = default;
    virtual ~Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Returns at once; the continuation runs later on a worker thread with the outcome.
    virtual void CheckAndFixDependenciesAsync(DependencyContinuation continuation) = 0;
    // Obtains the SDK's default application object, which initialises the SDK. Thread-safe.
    virtual void DefaultApp() = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace gw
