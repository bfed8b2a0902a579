// The groundwork executable: plays in a window, or runs headless for tests and tools.

#include "platform/app/developer_mode.h"
#include "platform/runner/run_options.h"
#include "platform/runner/session.h"
#include "platform/sdk/ad_system.h"

int main(int argc, char** argv) {
    gw::ParsedOptions parsed = gw::ParseRunOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    const gw::RunOptions& options = *parsed.options;
    gw::SetLocalAdFill(options.adsFill);
    gw::SetDeveloperMode(options.dev);

    int status = 0;
    auto session = gw::Session::Open(options, gw::GameIdentity{"TruckLevelID"}, status);
    if (!session) return status;
    while (session->Frame(options.dt)) {
    }
    return session->Finish();
}
