// The groundwork executable: plays in a window, or runs headless for tests and tools.

#include "garage/replay_machine.h"
#include "platform/app/developer_mode.h"
#include "platform/audio/audio_system.h"
#include "platform/render/texture.h"
#include "platform/runner/run_options.h"
#include "platform/runner/session.h"
#include "platform/sdk/local_ad_settings.h"
#include "platform/sdk/service_system.h"
#include "platform/window/window_app.h"

int main(int argc, char** argv) {
    gw::ParsedOptions parsed = gw::ParseRunOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    gw::RunOptions options = *parsed.options;
    gw::SetLocalAdFlags({options.adsFill, gw::AdErrorCodeFromName(options.adsFail)});
    gw::SetLocalPushToken(options.pushToken);
    gw::SetDeveloperMode(options.dev);
    if (!options.headless) {
        gw::SetAudioOutput(gw::AudioOutput::Speakers);
        gw::MakeTexturesAhead(true);
        // A picture with nothing to say how long to run is of the first frame.
        if (!options.screenshot.empty() && !options.frames && !options.seconds &&
            options.script.empty()) {
            options.frames = 1;
        }
    }

    int status = 0;
    auto session =
        gw::Session::Open(options, gw::GameIdentity{"TruckLevelID", gw::DescribeMachine}, status);
    if (!session) return status;
    // The session's own options: a replay steps at the frame time it was recorded at.
    const gw::RunOptions& run = session->options();
    if (!run.headless) return gw::RunWindowed(*session, run);
    while (session->Frame(run.dt)) {
    }
    return session->Finish();
}
