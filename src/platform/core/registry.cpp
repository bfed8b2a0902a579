/*
 * Holds the table of registered component types and answers lookups by name, by C++ type and
 * through base classes. Bases are kept as type indexes and resolved at each lookup, so a class may
 * register before its base, and a base that is not registered is passed over.
 */
#include "platform/core/registry.h"

#include <algorithm>

namespace gw {
namespace {

// byName owns the entries; each has its own allocation, so pointers to them stay valid as the maps
// grow.
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

// A function-local static is built on first use, so registrations that run during static
// initialisation in other source files find it ready whatever their order.
Tables& tables() {
    static Tables t;
    return t;
}

}  // namespace

TypeInfo& Registry::Insert(const std::string& name, std::type_index type) {
    auto& t = tables();
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& ref = *info;
    t.byName[name] = std::move(info);
    t.byType[type] = &ref;
    return ref;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : tables().byName) all.push_back(info.get());
    return all;
}

// The type's own fields come first, then each base in the order given, depth first, so a derived
// field hides a base's field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    for (std::type_index base : bases) {
        if (const TypeInfo* b = Registry::Find(base)) {
            if (const FieldInfo* f = b->FindField(field)) return f;
        }
    }
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
    if (auto it = ops.find(op); it != ops.end()) return &it->second;
    for (std::type_index base : bases) {
        if (const TypeInfo* b = Registry::Find(base)) {
            if (const OpInfo* o = b->FindOp(op)) return o;
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    return std::any_of(bases.begin(), bases.end(), [&](std::type_index base) {
        const TypeInfo* b = Registry::Find(base);
        return b && b->IsA(other);
    });
}

}  // namespace gw
