/*
 * Stores, for each registered component class, type-erased functions that work on it through
 * Component&. GW_REGISTER_COMPONENT calls Registry::Add during static initialisation; Add makes
 * the TypeInfo, sets its factory and hook flags, and hands a TypeBuilder to the describing
 * function, which adds fields, operations and bases. The stored field and operation functions cast
 * the Component& back to T without a check, so callers must use an entry only with an object of
 * that class or one derived from it.
 */
#pragma once
// The component registry: each component type registers its name, a factory, its fields
// and its public operations once, beside the class:
//
//   GW_REGISTER_COMPONENT(Spinner) {
//       t.field("speed", &Spinner::speed);
//       t.op("Reverse", &Spinner::Reverse);
//   }
//
// The scene loader, event bindings, the scenario runner and tests all go through it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_traits.h"
#include "platform/core/op_arg.h"

namespace gw {

template <class T>
class TypeBuilder;

struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::map<std::string, OpInfo, std::less<>> ops;
    std::vector<std::type_index> bases;
    // Whether the type overrides the per-frame hooks; the engine visits only those that do.
    bool hasFixedUpdate = true;
    bool hasUpdate = true;
    bool hasLateUpdate = true;

    // Fields and operations of registered base classes count as the type's own.
    const FieldInfo* FindField(std::string_view field) const;
    const OpInfo* FindOp(std::string_view op) const;
    bool IsA(const TypeInfo& other) const;
};

class Registry {
  public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static std::vector<const TypeInfo*> All();

    template <class T>
    static bool Add(const char* name, void (*describe)(TypeBuilder<T>&));

  private:
    static TypeInfo& Insert(const std::string& name, std::type_index type);
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The member may belong to a base class, so shared fields register once in a helper.
    template <class M, class Owner>
    TypeBuilder& field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldTraits<M>::Kind();
        // For a field found through a derived type's bases, T here is the base that registered it,
        // so the cast still fits the object.
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldTraits<M>::Read(static_cast<T&>(c).*member, j, ctx);
        };
        f.write = [member](const Component& c) {
            return FieldTraits<M>::Write(static_cast<const T&>(c).*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& op(std::string name, void (T::*fn)()) {
        return AddOp(std::move(name), ArgKind::None,
                     [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class A>
    TypeBuilder& op(std::string name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // Arg has lost const and reference, so an operation taking const std::string& counts as
        // ArgKind::String and is handed a converted temporary.
        return AddOp(std::move(name), ArgKindOf<Arg>(), [fn](Component& c, const OpArg& arg) {
            (static_cast<T&>(c).*fn)(ConvertArg<Arg>(arg));
        });
    }

    template <class Base>
    TypeBuilder& inherits() {
        static_assert(std::is_base_of_v<Base, T>);
        // Only the type is noted; IsA and the finders follow it later. A C++ base not named this
        // way is unknown to them.
        info_.bases.push_back(typeid(Base));
        return *this;
    }

  private:
    TypeBuilder& AddOp(std::string name, ArgKind kind,
                       std::function<void(Component&, const OpArg&)> call) {
        // name is copied here because it is needed again as the key below. Giving the same
        // operation name twice keeps the later one.
        OpInfo o{name, kind, std::move(call)};
        info_.ops[name] = std::move(o);
        return *this;
    }
    template <class Arg>
    static constexpr ArgKind ArgKindOf() {
        if constexpr (std::is_same_v<Arg, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<Arg, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<Arg, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_same_v<Arg, std::string>)
            return ArgKind::String;
        else if constexpr (std::is_same_v<Arg, GameObject*>)
            return ArgKind::Object;
        else
            static_assert(sizeof(Arg) == 0, "operations take int, float, bool, string or object");
    }
    // An argument of an unfitting kind does not throw: the operation gets null, an empty string,
    // zero or false. Numbers are cast, so 2.7f gives an int 2, and 0.4f gives true for a bool.
    template <class Arg>
    static Arg ConvertArg(const OpArg& arg) {
        if constexpr (std::is_same_v<Arg, GameObject*>) {
            // A handle whose object has been destroyed gives null as well, so an operation taking
            // an object must expect null.
            auto* h = std::get_if<Handle<GameObject>>(&arg);
            return h ? h->get() : nullptr;
        } else if constexpr (std::is_same_v<Arg, std::string>) {
            auto* s = std::get_if<std::string>(&arg);
            return s ? *s : std::string();
        } else {
            // Numbers and flags convert among themselves, as a slider's float feeds an int.
            return std::visit(
                [](const auto& v) -> Arg {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_arithmetic_v<V>)
                        return static_cast<Arg>(v);
                    else
                        return Arg{};
                },
                arg);
        }
    }

    TypeInfo& info_;
};

template <class T>
bool Registry::Add(const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = Insert(name, typeid(T));
    // Needs T to be default-constructible. The new component has no place in a scene until
    // GameObject::Attach gives it an owner.
    info.factory = [] { return std::make_unique<T>(); };
    // &T::Update names Component's own hook exactly when no class on the way overrides it.
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    // If a class Base between Component and T overrides Update, &T::Update has the type void
    // (Base::*)() and the flag is true. The hook must not be overloaded in T, or its address would
    // be ambiguous and this would not compile.
    info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    TypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

}  // namespace gw

// Declares the describing function, registers the type through the initialiser of a static flag,
// then opens the function's definition, whose body is the block written after the macro. Type is
// pasted into identifiers and also becomes the registered name, so it must be a plain name without
// a namespace.
#define GW_REGISTER_COMPONENT(Type)                           \
    static void GwDescribe##Type(::gw::TypeBuilder<Type>& t); \
    [[maybe_unused]] static const bool gwRegistered##Type =   \
        ::gw::Registry::Add<Type>(#Type, &GwDescribe##Type);  \
    static void GwDescribe##Type([[maybe_unused]] ::gw::TypeBuilder<Type>& t)
