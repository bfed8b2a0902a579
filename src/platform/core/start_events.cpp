/*
 * Fires the bound calls directly from Start, or from a coroutine that first waits out a positive
 * delay, and registers both fields by name.
 */
#include "platform/core/start_events.h"

#include "platform/core/registry.h"

namespace gw {

void StartEvents::Start() {
    if (delay > 0) {
        StartCoroutine(FireAfterDelay());
    } else {
        onStart.Invoke();
    }
}

Routine StartEvents::FireAfterDelay() {
    co_await WaitForSeconds{delay};
    onStart.Invoke();
}

GW_REGISTER_COMPONENT(StartEvents) {
    t.field("onStart", &StartEvents::onStart).field("delay", &StartEvents::delay);
}

}  // namespace gw
