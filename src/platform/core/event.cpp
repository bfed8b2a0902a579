/*
 * Raises events by running the bound operations first, then the code listeners, each in the order
 * added. A binding's target is held directly or looked up by tag and path at that moment; if
 * either comes out null, the call is logged and skipped and the rest still run.
 */
#include "platform/core/event.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"

namespace gw {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "?";
}

bool CallOperation(GameObject* target, const TypeInfo& type, const OpInfo& op, const OpArg& arg) {
    if (!target) {
        Log::Warning("call of " + type.name + "." + op.name + " on a missing object");
        return false;
    }
    Component* component = target->GetComponent(type.name);
    if (!component) {
        Log::Warning("call of " + type.name + "." + op.name + ": " + target->path() + " has no " +
                     type.name);
        return false;
    }
    op.call(*component, arg);
    return true;
}

GameObject* FindLateTarget(const std::string& reference) {
    Engine* engine = Engine::CurrentOrNull();
    const std::size_t slash = reference.find('/');
    if (!engine || reference.empty() || reference[0] != '#') return nullptr;
    // For "#Crane/Arm" slash is 6, so the tag is the 5 characters "Crane". With no slash, npos - 1
    // still lies past the end and substr takes the rest.
    GameObject* root = engine->FindWithTag(reference.substr(1, slash - 1));
    if (!root || slash == std::string::npos) return root;
    Transform* part = root->transform().Find(reference.substr(slash + 1));
    return part ? &part->gameObject() : nullptr;
}

void Event::Invoke(const OpArg& value) const {
    // An operation may change this event's owner; copy what a call needs first.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        // Indexing against a re-read size copes with an operation that adds bindings; those run in
        // this same pass.
        const EventBinding binding = bindings_[i];
        // Both pointers are dereferenced below, so a binding lacking either is passed over without
        // a warning.
        if (!binding.type || !binding.op) continue;
        GameObject* target =
            binding.lateTarget.empty() ? binding.target.get() : FindLateTarget(binding.lateTarget);
        CallOperation(target, *binding.type, *binding.op, binding.hasArg ? binding.arg : value);
    }
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

}  // namespace gw
