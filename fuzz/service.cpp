// The local services' files, read by the code the game reads them with: the input is the
// data folder's "local-ads.json", then its push inbox (the first half arriving, read, then the
// rest) and an outbox. Whatever they hold, the settings stay within their ranges and every log
// line stays one line; a crash, a sanitizer report or an exception is a finding too.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/log/log.h"
#include "platform/sdk/json_lines.h"
#include "platform/sdk/local_ad_settings.h"
#include "platform/sdk/local_push_messaging.h"
#include "support.h"

namespace {

void Write(const std::filesystem::path& file, std::string_view bytes, std::ios::openmode mode) {
    std::ofstream(file, std::ios::binary | mode).write(bytes.data(), bytes.size());
}

void CheckSettings(const std::filesystem::path& folder) {
    const gw::LocalAdSettings settings = gw::ReadLocalAdSettings(folder, {});
    if (!(settings.fill >= 0 && settings.fill <= 1))
        gw::fuzz::Fail("a fill outside 0 to 1 was taken");
    for (double seconds :
         {settings.loadSeconds, settings.showSeconds, settings.bannerRefreshSeconds}) {
        if (!(seconds >= 0 && seconds <= 600))
            gw::fuzz::Fail("seconds outside 0 to 600 were taken");
    }
}

void ReadInbox(const std::filesystem::path& inbox, std::string_view bytes) {
    gw::LocalPushMessaging push(inbox);
    // Logged as the game logs them: the sender is outside text.
    auto messages = push.messageReceived.Subscribe(
        [](const gw::PushMessaging&, const gw::PushMessageEvent& event) {
            gw::Log::Info("Received a new message from: " + event.message.from);
        });
    auto tokens =
        push.tokenReceived.Subscribe([](const gw::PushMessaging&, const gw::PushTokenEvent&) {});
    const std::size_t half = bytes.size() / 2;
    Write(inbox, bytes.substr(0, half), std::ios::trunc);
    push.Pump(0.0);
    Write(inbox, bytes.substr(half), std::ios::app);
    push.Pump(1.0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gw::fuzz::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = gw::fuzz::MakeFolder("service");
    gw::fuzz::Clear(folder);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    gw::ScopedLogCapture log;

    Write(folder / gw::LocalAdSettings::kFileName, bytes, std::ios::trunc);
    CheckSettings(folder);
    ReadInbox(folder / gw::LocalPushMessaging::kInboxName, bytes);
    Write(folder / "outbox.jsonl", bytes, std::ios::trunc);
    gw::ReadJsonLines(folder / "outbox.jsonl");

    gw::fuzz::CheckLogLinesWhole(log);
    return 0;
}
