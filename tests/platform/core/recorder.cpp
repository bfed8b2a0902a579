/*
 * Holds the one journal that recorders append to, and registers the field and operations that
 * scene files and Invoke reach by name.
 */
#include "recorder.h"

#include "platform/core/registry.h"

namespace gw::test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> TakeJournal() {
    std::vector<std::string> taken;
    taken.swap(Journal());
    return taken;
}

void Recorder::Update() {
    Note("Update");
    // Emptied before the call, so the callback may set a new one for the next Update.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
}

GW_REGISTER_COMPONENT(Recorder) {
    t.field("number", &Recorder::number);
    t.op("Ping", &Recorder::Ping);
    t.op("Count", &Recorder::Count);
}

}  // namespace gw::test
