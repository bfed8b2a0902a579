// The groundwork executable: plays in a window, or runs headless for tests and tools.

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
    auto session = gw::Session::Open(options, gw::GameIdentity{"TruckLevelID"}, status);
    if (!session) return status;
    if (!options.headless) return gw::RunWindowed(*session, options);
    while (session->Frame(options.dt)) {
    }
    return session->Finish();
}
