/*
 * Turns scene-file values into references, rotations and event bindings, and back again. Reading
 * has two stages: the Read functions check the JSON and queue a closure through
 * LoadContext::Defer, then RunFixups calls each closure with the resolver stored beside it, which
 * looks the object up and fills the field. The closures hold the address of the field or binding,
 * so neither may move or be freed between the stages. Writing needs one stage, since a target's
 * path is known at once.
 */
#include "platform/core/field_traits.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace gw {

GameObject& ResolveObject(const Resolver& resolver, std::string_view reference) {
    GameObject* object = resolver.FindObject(reference);
    if (!object) throw LoadError("no object \"" + std::string(reference) + "\"");
    return *object;
}

void LoadContext::RunFixups() {
    // Fixups may queue further fixups; index, not iterators.
    for (size_t i = 0; i < fixups_.size(); ++i) {
        // Copied out of the vector because run may call Defer, and a push_back that reallocates
        // would destroy the function while it is executing.
        Fixup fixup = fixups_[i];
        try {
            fixup.run(*fixup.resolver);
        } catch (const LoadError& e) {
            // The closures don't know which field they serve, so the place stored at Defer time is
            // put in front here.
            throw LoadError(fixup.where + ": " + e.what());
        }
    }
    // Reached only when every fixup succeeded; the first failure leaves the loop by its exception.
    fixups_.clear();
}

void ReadObjectReference(Handle<GameObject>& v, const Json& j, LoadContext& ctx) {
    // Cleared first, so the handle reads as missing for a null and also until the fixup has run.
    v = {};
    if (j.is_null()) return;
    std::string reference = ReadString(j);
    ctx.Defer(
        [&v, reference](const Resolver& resolver) { v = &ResolveObject(resolver, reference); });
}

void ReadTransformReference(Handle<Transform>& v, const Json& j, LoadContext& ctx) {
    v = {};
    if (j.is_null()) return;
    std::string reference = ReadString(j);
    ctx.Defer([&v, reference](const Resolver& resolver) {
        // A transform is named by its object's path, so the object is looked up and its transform
        // taken.
        v = &ResolveObject(resolver, reference).transform();
    });
}

Json WriteObjectReference(GameObject* object) {
    if (!object) return nullptr;
    // A path from the root is the form that a Resolver looks up, so the text can be read back.
    return object->path();
}

void FieldTraits<glm::quat>::Read(glm::quat& v, const Json& j, LoadContext&) {
    v = QuaternionFromEuler(ReadVec3(j));
}

Json FieldTraits<glm::quat>::Write(glm::quat v) {
    // A quaternion keeps the orientation and not the angles it came from, so the angles written
    // may differ from those read while meaning the same rotation.
    return WriteVec(EulerFromQuaternion(v));
}

Json FieldTraits<Handle<Transform>>::Write(const Handle<Transform>& v) {
    // A handle whose transform is gone tests false and is written as null.
    return WriteObjectReference(v ? &v->gameObject() : nullptr);
}

namespace {

// Converts an argument to the kind that the operation declares. Only an object argument touches
// binding, which must therefore already be at its final address.
OpArg ReadArg(ArgKind kind, const Json& j, LoadContext& ctx, EventBinding& binding) {
    switch (kind) {
        case ArgKind::Int:
            return ReadInt(j);
        case ArgKind::Float:
            return ReadFloat(j);
        case ArgKind::Bool:
            return ReadBool(j);
        case ArgKind::String:
            return ReadString(j);
        case ArgKind::Object: {
            std::string reference = ReadString(j);
            ctx.Defer([&binding, reference](const Resolver& resolver) {
                binding.arg = Handle<GameObject>(&ResolveObject(resolver, reference));
            });
            // An empty value for now; the caller stores it at once, and the fixup overwrites it
            // later.
            return {};
        }
        case ArgKind::None:
            break;
    }
    throw LoadError("this operation takes no argument");
}

}  // namespace

void FieldTraits<Event>::Read(Event& v, const Json& j, LoadContext& ctx) {
    v = Event();
    if (j.is_null()) return;
    if (!j.is_array()) throw LoadError("expected a list of bindings, got " + JsonPrefix(j));
    // First pass: look up type and operation by name and add the bindings, with no fixup queued
    // while the vector can still grow.
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& item = j[i];
        std::string at = "binding " + std::to_string(i) + ": ";
        if (!item.is_object() || !item.contains("target") || !item.contains("component") ||
            !item.contains("op")) {
            throw LoadError(at + "needs \"target\", \"component\" and \"op\"");
        }
        EventBinding binding;
        std::string typeName = ReadString(item["component"]);
        binding.type = Registry::Find(typeName);
        if (!binding.type) throw LoadError(at + "unknown component type " + typeName);
        std::string opName = ReadString(item["op"]);
        binding.op = binding.type->FindOp(opName);
        if (!binding.op) throw LoadError(at + typeName + " has no operation " + opName);
        v.AddBinding(std::move(binding));
    }
    // Deferred work keeps the address of its binding, so fill them only once all exist.
    auto& bindings = const_cast<std::vector<EventBinding>&>(v.bindings());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& item = j[i];
        EventBinding& binding = bindings[i];
        std::string at = "binding " + std::to_string(i) + ": ";
        try {
            // A null argument counts as none, so hasArg is left as the new binding had it.
            if (item.contains("arg") && !item["arg"].is_null()) {
                binding.hasArg = true;
                binding.arg = ReadArg(binding.op->arg, item["arg"], ctx, binding);
            }
        } catch (const LoadError& e) {
            throw LoadError(at + e.what());
        }
        std::string reference = ReadString(item["target"]);
        // "#Door/Handle" is kept as text for later, while "#Door" and "Room/Door" are resolved by
        // the fixup below.
        if (reference.size() > 1 && reference[0] == '#' &&
            reference.find('/') != std::string::npos) {
            // A part of an object made at run time: found when the event fires.
            binding.lateTarget = reference;
            continue;
        }
        const TypeInfo* type = binding.type;
        // The index text is captured too, because RunFixups adds only the place of the whole
        // field.
        ctx.Defer([&binding, reference, type, at](const Resolver& resolver) {
            GameObject& target = ResolveObject(resolver, reference);
            if (!target.GetComponent(type->name)) {
                throw LoadError(at + "\"" + reference + "\" has no " + type->name);
            }
            binding.target = &target;
        });
    }
}

Json FieldTraits<Event>::Write(const Event& v) {
    Json out = Json::array();
    for (const auto& b : v.bindings()) {
        // A late target goes back as the text it was read from; another target as its current
        // path, or null when it is gone.
        const Json target =
            b.lateTarget.empty() ? WriteObjectReference(b.target.get()) : Json(b.lateTarget);
        out.push_back({{"target", target},
                       {"component", b.type ? b.type->name : ""},
                       {"op", b.op ? b.op->name : ""}});
    }
    return out;
}

}  // namespace gw
