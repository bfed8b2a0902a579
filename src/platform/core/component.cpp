/*
 * Holds the parts of a component that need the engine: switching it on and off, running routines
 * on it and calling its operations after a delay. The component keeps only its flags and handles,
 * while the engine calls the hooks and its routine runner does the waiting.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace gw {

Component::~Component() {
    token_->alive = false;
}

std::string Component::typeName() const {
    return type_ ? type_->name : "Component";
}

// Before the object is live the flag is just stored, and activation reads it later.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject::StructureChanged();
    if (owner_->live_) engine().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy() && !dead_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // An inactive object cannot run routines, as in any engine of this kind.
    if (!owner_->activeInHierarchy() || dead_ || destroyRequested_) return {};
    return engine().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    engine().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    engine().routines().StopAll(this);
}

namespace {
// Runs as a routine of self, so it ends when self is deactivated or destroyed.
Routine InvokeAfter(Component* self, const OpInfo* op, float seconds) {
    co_await WaitForSeconds{seconds};
    op->call(*self, {});
}
}  // namespace

void Component::Invoke(std::string_view operation, float seconds) {
    const OpInfo* op = type_ ? type_->FindOp(operation) : nullptr;
    if (!op) {
        Log::Warning("Invoke: " + typeName() + " has no operation " + std::string(operation));
        return;
    }
    RoutineHandle handle = StartCoroutine(InvokeAfter(this, op, seconds));
    // The handle is empty when StartCoroutine refused, and then there is nothing to cancel.
    if (handle) invokes_.push_back(handle);
}

void Component::CancelInvoke() {
    for (const RoutineHandle& handle : invokes_) engine().routines().Stop(handle);
    invokes_.clear();
}

}  // namespace gw
