/*
 * Announces the component's context to the engine's input on enable and withdraws it on disable or
 * destroy, identified by the component's own address.
 */
#include "platform/ui/key_context.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace gw {

void KeyContext::OnEnable() {
    engine().input().EnterKeyContext(this, context);
}

void KeyContext::OnDisable() {
    engine().input().LeaveKeyContext(this);
}

void KeyContext::OnDestroy() {
    engine().input().LeaveKeyContext(this);
}

GW_REGISTER_COMPONENT(KeyContext) {
    t.field("context", &KeyContext::context);
}

}  // namespace gw
