/*
 * Answers each dependency check on the worker thread with the status copied at the call.
 */
#include "platform/sdk/recording_analytics.h"

namespace gw {

void RecordingAnalytics::CheckAndFixDependenciesAsync(DependencyContinuation continuation) {
    ++dependencyChecks_;
    worker_.Run(
        [status = status_, continuation = std::move(continuation)] { continuation(status); });
}

}  // namespace gw
