/*
 * Maps each C++ field type to JSON through a FieldTraits specialisation with Kind, Read and Write,
 * chosen at compile time. Plain values and assets are converted during Read, while a handle to an
 * object, transform or component is cleared and filled later by a fixup queued in the LoadContext.
 * SetPlace has to come before a Read that defers, because Defer stores the current resolver and
 * place with the fixup. RunFixups comes last, and until then the fields being read must keep their
 * addresses.
 */
#pragma once
// How each kind of field reads from and writes to a scene file. References to objects,
// transforms and components are resolved after every object of the file exists, so a field
// may name an object that comes later in the file.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/assets.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/json_values.h"
#include "platform/core/load_error.h"
#include "platform/input/key_code.h"

namespace gw {

class Component;
class GameObject;
class Transform;

// Finds what a reference names: "A/B/C" from the file's root, "#Tag" by tag.
class Resolver {
  public:
    virtual ~Resolver() = default;
    // Null means that nothing was found; ResolveObject turns that into a LoadError.
    virtual GameObject* FindObject(std::string_view reference) const = 0;
};

// The named object, or a LoadError saying that nothing answers to the reference.
GameObject& ResolveObject(const Resolver& resolver, std::string_view reference);

// Carries what a Read needs besides the JSON: the asset library and the queue of work that must
// wait for the objects.
class LoadContext {
  public:
    explicit LoadContext(AssetLibrary& assets) : assets_(assets) {}
    AssetLibrary& assets() const { return assets_; }
    // Runs once every object exists; the fixup throws LoadError when the target is missing.
    void Defer(std::function<void(const Resolver&)> fixup) {
        // Resolver and place are copied into the entry, so a later SetPlace does not alter fixups
        // already queued.
        fixups_.push_back({std::move(fixup), resolver_, where_});
    }

    // Set by the loader around each field so deferred errors still name their place.
    void SetPlace(const Resolver* resolver, std::string where) {
        resolver_ = resolver;
        where_ = std::move(where);
    }
    // Runs the fixups in the order they were queued, including those queued meanwhile, and stops
    // at the first LoadError, which it rethrows with the place in front.
    void RunFixups();

  private:
    struct Fixup {
        std::function<void(const Resolver&)> run;
        // Not owned: the resolver must live until RunFixups has finished, and must not be null by
        // then, as it is dereferenced.
        const Resolver* resolver;
        std::string where;
    };
    // Not owned either; the library must outlive the context.
    AssetLibrary& assets_;
    std::vector<Fixup> fixups_;
    // Null until the first SetPlace, so nothing may be deferred before that call and then run.
    const Resolver* resolver_ = nullptr;
    std::string where_;
};

// Enumerations list their names once:
//   template <> struct EnumTable<Axis> { static constexpr std::array entries{
//       std::pair{"XAxis", Axis::XAxis}, ...}; };
template <class E>
struct EnumTable;

// Declared but not defined, so a field of an unsupported type fails to compile. The second
// parameter gives enable_if a place to select whole families of types, such as enumerations and
// component handles.
template <class T, class = void>
struct FieldTraits;

template <>
struct FieldTraits<int> {
    static const char* Kind() { return "int"; }
    // ReadInt also takes a whole number written with a fraction part: 3.0 gives 3, while 3.5 is
    // refused.
    static void Read(int& v, const Json& j, LoadContext&) { v = ReadInt(j); }
    static Json Write(int v) { return v; }
};
template <>
struct FieldTraits<float> {
    static const char* Kind() { return "float"; }
    // An integer in the file is accepted as well; a value beyond a float's range is an error.
    static void Read(float& v, const Json& j, LoadContext&) { v = ReadFloat(j); }
    static Json Write(float v) { return v; }
};
template <>
struct FieldTraits<bool> {
    static const char* Kind() { return "bool"; }
    // Only true and false are accepted; 0 and 1 are errors.
    static void Read(bool& v, const Json& j, LoadContext&) { v = ReadBool(j); }
    static Json Write(bool v) { return v; }
};
template <>
struct FieldTraits<std::string> {
    static const char* Kind() { return "string"; }
    static void Read(std::string& v, const Json& j, LoadContext&) { v = ReadString(j); }
    static Json Write(const std::string& v) { return v; }
};
template <>
struct FieldTraits<glm::vec2> {
    static const char* Kind() { return "vector2"; }
    static void Read(glm::vec2& v, const Json& j, LoadContext&) { v = ReadVec2(j); }
    static Json Write(glm::vec2 v) { return WriteVec(v); }
};
template <>
struct FieldTraits<glm::vec3> {
    static const char* Kind() { return "vector3"; }
    static void Read(glm::vec3& v, const Json& j, LoadContext&) { v = ReadVec3(j); }
    static Json Write(glm::vec3 v) { return WriteVec(v); }
};
template <>
struct FieldTraits<glm::vec4> {
    static const char* Kind() { return "vector4"; }
    static void Read(glm::vec4& v, const Json& j, LoadContext&) { v = ReadVec4(j); }
    static Json Write(glm::vec4 v) { return WriteVec(v); }
};
// A rotation is written as Euler angles in degrees, like an object's transform.
template <>
struct FieldTraits<glm::quat> {
    static const char* Kind() { return "rotation"; }
    static void Read(glm::quat& v, const Json& j, LoadContext&);
    static Json Write(glm::quat v);
};
template <>
struct FieldTraits<Color> {
    static const char* Kind() { return "colour"; }
    // Reads a hex string or an array of numbers, but Write produces the array form, so a colour
    // given as hex comes back as numbers.
    static void Read(Color& v, const Json& j, LoadContext&) { v = ReadColor(j); }
    static Json Write(const Color& v) { return WriteColor(v); }
};
template <>
struct FieldTraits<KeyCode> {
    static const char* Kind() { return "key"; }
    static void Read(KeyCode& v, const Json& j, LoadContext&) {
        auto key = KeyCodeFromName(ReadString(j));
        // Thrown before the assignment, so an unknown name leaves v as it was.
        if (!key) throw LoadError("unknown key name " + j.dump());
        v = *key;
    }
    static Json Write(KeyCode v) { return std::string(KeyCodeName(v)); }
};

// Serves every enumeration except KeyCode, which has its own name lookup above. The enumeration
// needs an EnumTable specialisation, or the use of entries below does not compile.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E> && !std::is_same_v<E, KeyCode>>> {
    static const char* Kind() { return "enum"; }
    static void Read(E& v, const Json& j, LoadContext&) {
        // Accepts a listed name or the number of a listed value: with an entry pairing "XAxis"
        // with 0, both "XAxis" and 0 match. A number that no entry has is refused, so v can't
        // receive a value outside the table.
        for (const auto& [name, value] : EnumTable<E>::entries) {
            bool match = j.is_string() ? j.get<std::string>() == name
                                       : j.is_number_integer() &&
                                             j.get<long long>() == static_cast<long long>(value);
            if (match) {
                v = value;
                return;
            }
        }
        throw LoadError("no such value: " + j.dump());
    }
    static Json Write(E v) {
        for (const auto& [name, value] : EnumTable<E>::entries) {
            // When two entries share a value, the earlier name is the one written.
            if (value == v) return name;
        }
        // A value without an entry has no name to write, so its number is stored.
        return static_cast<long long>(v);
    }
};

// References: null in the file leaves the reference missing.
void ReadObjectReference(Handle<GameObject>& v, const Json& j, LoadContext& ctx);
// Both readers keep the address of v in the fixup, so the handle must stay where it is until
// RunFixups.
void ReadTransformReference(Handle<Transform>& v, const Json& j, LoadContext& ctx);
Json WriteObjectReference(GameObject* object);

template <>
struct FieldTraits<Handle<GameObject>> {
    static const char* Kind() { return "object"; }
    static void Read(Handle<GameObject>& v, const Json& j, LoadContext& ctx) {
        ReadObjectReference(v, j, ctx);
    }
    // get() gives null for a destroyed target too, so such a reference is written as null.
    static Json Write(const Handle<GameObject>& v) { return WriteObjectReference(v.get()); }
};
template <>
struct FieldTraits<Handle<Transform>> {
    static const char* Kind() { return "transform"; }
    static void Read(Handle<Transform>& v, const Json& j, LoadContext& ctx) {
        ReadTransformReference(v, j, ctx);
    }
    static Json Write(const Handle<Transform>& v);
};

// A component-typed field names an object; the loader takes its component of that type.
template <class C>
struct FieldTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static const char* Kind() { return "component"; }
    static void Read(Handle<C>& v, const Json& j, LoadContext& ctx) {
        // Cleared before anything can fail or wait, so an older target doesn't survive a null or
        // show through before the fixup runs.
        v = {};
        if (j.is_null()) return;
        std::string reference = ReadString(j);
        // The reference text is copied into the closure, since the local string is gone when it
        // runs; v is held by address.
        ctx.Defer([&v, reference](const Resolver& resolver) {
            GameObject& target = ResolveObject(resolver, reference);
            // Takes the first live component that is a C or derives from it. Where an object has
            // several, the file can't say which one is meant.
            C* component = target.template GetComponent<C>();
            if (!component) throw LoadError("\"" + reference + "\" has no component of this type");
            v = component;
        });
    }
    static Json Write(const Handle<C>& v) {
        // Only the object's path is stored, as Read finds the component again from the field's
        // type.
        return WriteObjectReference(v ? &v->gameObject() : nullptr);
    }
};

template <class A>
struct FieldTraits<AssetRef<A>> {
    static const char* Kind() { return "asset"; }
    static void Read(AssetRef<A>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        std::string text = ReadString(j);
        std::string prefix = std::string(AssetTraits<A>::prefix) + ":";
        // Searching backwards from position 0 can match only at the start, which makes this a
        // starts-with test. With a prefix of "kind:", the text "kind:Oak" passes and leaves "Oak"
        // as the name, while "my kind:Oak" is refused.
        if (text.rfind(prefix, 0) != 0) {
            throw LoadError("expected \"" + prefix + "NAME\", got " + j.dump());
        }
        v.name = text.substr(prefix.size());
        // Looked up at once and not deferred, so the asset must already be in the library when the
        // field is read.
        v.asset = ctx.assets().Find<A>(v.name);
        if (!v.asset)
            throw LoadError("no such " + std::string(AssetTraits<A>::prefix) + ": " + v.name);
    }
    static Json Write(const AssetRef<A>& v) {
        // An unset reference becomes null, which Read turns back into an unset one.
        if (!v) return nullptr;
        return std::string(AssetTraits<A>::prefix) + ":" + v.name;
    }
};

template <>
struct FieldTraits<Event> {
    static const char* Kind() { return "event"; }
    // Null gives an event without bindings. Otherwise the bindings keep the file's order, and
    // targets and object arguments are filled in by fixups, so v must not be moved or gain
    // bindings before RunFixups.
    static void Read(Event& v, const Json& j, LoadContext& ctx);
    static Json Write(const Event& v);
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // Returns a string because the text is composed: a list of lists of int gives "list of list of
    // int".
    static std::string Kind() { return std::string("list of ") + FieldTraits<T>::Kind(); }
    static void Read(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        // Null is refused here, unlike for references; an empty list is written as [].
        if (!j.is_array()) throw LoadError("expected a list, got " + j.dump());
        // Sized first: deferred references keep the address of their element.
        v.clear();
        // Clearing beforehand makes each element start from its default value, so nothing of the
        // old contents remains. After this the vector must not be resized until the fixups have
        // run.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                // std::vector<bool> packs its elements and has no bool& to hand out, so the value
                // is read into a local and copied in.
                if constexpr (std::is_same_v<T, bool>) {
                    bool element = false;
                    FieldTraits<bool>::Read(element, j[i], ctx);
                    v[i] = element;
                } else {
                    FieldTraits<T>::Read(v[i], j[i], ctx);
                }
            } catch (const LoadError& e) {
                // Nested lists build up a trail such as "item 2: item 0: ...". Only errors raised
                // during Read pass here; a fixup that fails later is reported with the field's
                // place alone.
                throw LoadError("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& element : v) out.push_back(FieldTraits<T>::Write(element));
        return out;
    }
};

}  // namespace gw
