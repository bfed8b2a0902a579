/*
 * Turns JSON scene and prefab descriptions into objects in a Scene, in two phases. BuildScene or
 * BuildPrefab walks the tree through BuildObject, which hands prefab instances to BuildInstance,
 * and that comes back through BuildPrefab. Each level passes down the resolver of the file its
 * text came from, and field readers get it through the shared load context. Every new object is
 * recorded in built_, which serves tag lookup, the size limit, validation and clean-up. Resolve
 * then runs the waiting references, and Commit hands the objects to the engine; without a Commit
 * the destructor takes them out again.
 */
#include "platform/core/scene_builder.h"

#include <algorithm>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/core/registry.h"

namespace gw {

using nlohmann::json;

// Answers references from one file: paths from its root (a scene's roots or a prefab's
// root object), tags among the objects built so far, then among the live world.
class SceneBuilder::FileResolver : public Resolver {
  public:
    FileResolver(const SceneBuilder& builder, Scene* scene, GameObject* prefabRoot)
        : builder_(builder), scene_(scene), prefabRoot_(prefabRoot) {}

    // A leading '#' selects lookup by tag: "#Player" searches for "Player". Anything else is a
    // path. Returns null when nothing matches.
    GameObject* FindObject(std::string_view reference) const override {
        if (!reference.empty() && reference[0] == '#') {
            std::string_view tag = reference.substr(1);
            // built_ covers the whole load, prefab copies included, in creation order. If two
            // copies carry the same tag, the one built first is found, whichever file asks.
            for (GameObject* o : builder_.built_) {
                if (o->tag() == tag) return o;
            }
            return builder_.engine_.FindWithTag(tag);
        }
        // A null scene marks a prefab's resolver. Its paths start below the prefab root, so the
        // root's own name is not part of them.
        if (!scene_) {
            if (!prefabRoot_) return nullptr;
            if (reference.empty() || reference == ".") return prefabRoot_;
            Transform* t = prefabRoot_->transform().Find(reference);
            return t ? &t->gameObject() : nullptr;
        }
        return scene_ ? scene_->FindPath(reference) : nullptr;
    }

    // Called by BuildPrefab once the root exists. Until then every path lookup in this resolver
    // gives null.
    void SetPrefabRoot(GameObject* root) { prefabRoot_ = root; }

  private:
    const SceneBuilder& builder_;
    Scene* scene_;
    GameObject* prefabRoot_;
};

namespace {

// Refuses a misspelt key instead of silently ignoring it. Callers also rely on it to prove that
// spec is an object before they read its members.
void CheckKeys(const json& spec, const std::set<std::string>& allowed, const std::string& where) {
    if (!spec.is_object()) throw LoadError(where + ": expected an object, got " + JsonPrefix(spec));
    for (auto& [key, value] : spec.items()) {
        if (!allowed.count(key)) throw LoadError(where + ": unknown key \"" + key + "\"");
    }
}

// The name an object's description gives, for messages about it before it exists.
std::string GivenName(const json& spec, const char* otherwise = "?") {
    // Runs before CheckKeys, so it must cope with a spec that is no object or a name that is no
    // string.
    return spec.is_object() && spec.contains("name") && spec["name"].is_string()
               ? spec["name"].get<std::string>()
               : otherwise;
}

// A name is one step of an object path, so it holds no path separator and cannot be
// mistaken for a step up.
std::string ReadObjectName(const json& j) {
    std::string name = ReadString(j);
    // Two dots are refused anywhere in the name: "a..b" fails, "a.b" passes.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        throw LoadError("name: an object's name holds no \"/\" or \"..\", got " + JsonPrefix(j));
    }
    return name;
}

// Physics and rendering keep 32 layers, one bit each.
int ReadLayer(const json& j) {
    int layer = ReadInt(j);
    if (layer < 0 || layer > 31)
        throw LoadError("layer: a layer lies in 0..31, got " + JsonPrefix(j));
    return layer;
}

// Uses the object's current path, so call it after the parent is set, and again after a rename.
std::string ObjectPlace(const std::string& file, const GameObject& object) {
    return file + ": object \"" + object.path() + "\"";
}

// "a" → "b" → "c": prefabs being copied one inside the other, for messages.
std::string PrefabChain(std::vector<std::string>::const_iterator from,
                        std::vector<std::string>::const_iterator to) {
    // Covers the half-open range from..to; the separator goes in only once the chain holds
    // something.
    std::string chain;
    for (auto it = from; it != to; ++it) chain += (chain.empty() ? "\"" : " → \"") + *it + "\"";
    return chain;
}

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, std::string file)
    : engine_(engine), file_(std::move(file)), context_(engine.assets()) {}

SceneBuilder::~SceneBuilder() {
    // After Commit the objects stay with their scene.
    if (committed_) return;
    // Never live: drop the objects without a single hook.
    for (auto it = built_.rbegin(); it != built_.rend(); ++it) {
        // Newest first means children go before their parents, because BuildObject records a
        // parent before it builds the children.
        GameObject* o = *it;
        o->transform_.DetachFromParent();
        o->transform_.Unlink();
        // Release returns the owning pointer; dropping it here frees the object, so it must be the
        // last use of o.
        o->scene_->Release(*o);
    }
}

const SceneBuilder::FileResolver& SceneBuilder::MakeResolver(Scene* scene, GameObject* root) {
    // Held by pointer, so a resolver keeps its address while nested prefabs grow the vector, and
    // it lives as long as the builder, as waiting references need.
    resolvers_.push_back(std::make_unique<FileResolver>(*this, scene, root));
    return *resolvers_.back();
}

void SceneBuilder::BuildScene(Scene& scene, const json& document) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        throw LoadError(file_ + ": a scene file is {\"objects\": [...]}");
    }
    const FileResolver& resolver = MakeResolver(&scene, nullptr);
    for (const json& spec : document["objects"]) BuildObject(scene, spec, nullptr, resolver, file_);
}

// Copies one prefab into the scene, under parent or as a root when parent is null. Messages about
// its contents name the prefab's own file.
GameObject& SceneBuilder::BuildPrefab(Scene& scene, const Prefab& prefab, Transform* parent) {
    // The prefab's own references resolve inside the copy; its root is known only once
    // built, and the references wait for Resolve, so the resolver learns it afterwards.
    resolvers_.push_back(std::make_unique<FileResolver>(*this, nullptr, nullptr));
    FileResolver& inner = *resolvers_.back();
    // Open only while its contents are built, so BuildInstance can spot a cycle. Two sibling
    // copies of one prefab are fine, since the first is popped before the second starts.
    prefabsOpen_.push_back(prefab.name);
    // The prefab's spec may itself be an instance of another prefab; the root returned is then
    // that inner copy's root, with the outer prefab's changes applied.
    GameObject& root = BuildObject(scene, prefab.spec, parent, inner, prefab.file);
    prefabsOpen_.pop_back();
    inner.SetPrefabRoot(&root);
    return root;
}

// Sets only what spec mentions. An instance root passes through here twice, first with the
// prefab's values and then with the instance's: a prefab's layer 3 survives an instance that gives
// only a tag.
void SceneBuilder::ApplyCommon(GameObject& object, const json& spec, const std::string& where) {
    try {
        if (spec.contains("name")) object.name = ReadObjectName(spec["name"]);
        if (spec.contains("tag")) object.SetTag(ReadString(spec["tag"]));
        if (spec.contains("layer")) object.layer = ReadLayer(spec["layer"]);
        if (spec.contains("active")) object.activeSelf_ = ReadBool(spec["active"]);
        if (spec.contains("transform")) {
            const json& t = spec["transform"];
            CheckKeys(t, {"position", "rotation", "scale"}, where + ": transform");
            // Adds the part's name to the error; the outer catch then adds the place, giving
            // "FILE: object "A": transform: position: ...".
            auto part = [&t](const char* key) {
                try {
                    return ReadVec3(t[key]);
                } catch (const LoadError& e) {
                    throw LoadError(std::string("transform: ") + key + ": " + e.what());
                }
            };
            Transform& transform = object.transform();
            if (t.contains("position")) transform.SetLocalPosition(part("position"));
            if (t.contains("rotation")) transform.SetLocalEulerAngles(part("rotation"));
            if (t.contains("scale")) transform.SetLocalScale(part("scale"));
        }
    } catch (const LoadError& e) {
        throw LoadError(where + ": " + e.what());
    }
}

GameObject& SceneBuilder::BuildObject(Scene& scene, const json& spec, Transform* parent,
                                      const FileResolver& resolver, const std::string& file) {
    // Must come before CheckKeys, which would refuse "prefab" and "overrides" on a plain object.
    if (spec.is_object() && spec.contains("prefab")) {
        return BuildInstance(scene, spec, parent, resolver, file);
    }
    // The object does not exist yet, so its path is put together by hand: "Canvas/Menu", or
    // "Canvas/?" when no name is given.
    std::string at = (parent ? parent->gameObject().path() + "/" : "") + GivenName(spec);
    CheckKeys(spec, {"name", "tag", "layer", "active", "transform", "components", "children"},
              file + ": object \"" + at + "\"");
    // Checked before creating, so object 100,000 is still made and the next one throws. Nested
    // copies count too, as they share this builder.
    if (built_.size() >= kMaxObjects) {
        std::string message = file_ + ": makes more than " + std::to_string(kMaxObjects) +
                              " objects, the most one load may make";
        if (!prefabsOpen_.empty()) {
            message += " (prefabs copied inside each other: " +
                       PrefabChain(prefabsOpen_.cbegin(), prefabsOpen_.cend()) + ")";
        }
        throw LoadError(message);
    }
    GameObject& object =
        scene.Adopt(std::make_unique<GameObject>(scene, GivenName(spec, "GameObject")));
    // Recorded before any step below can refuse the description, so the destructor finds even a
    // half-described object.
    built_.push_back(&object);
    if (parent) object.transform_.SetParent(parent, false);
    std::string where = ObjectPlace(file, object);
    ApplyCommon(object, spec, where);
    // The children are not built yet, so a field that names one can only be resolved later, in
    // Resolve.
    if (spec.contains("components")) AddComponents(object, spec["components"], resolver, where);
    if (spec.contains("children")) {
        if (!spec["children"].is_array()) throw LoadError(where + ": children must be a list");
        for (const json& child : spec["children"]) {
            BuildObject(scene, child, &object.transform(), resolver, file);
        }
    }
    return object;
}

// Copies the prefab, then lays the instance's own text over it: common values, added components,
// added children, overrides. References in that text use the outer file's resolver, while those
// inside the prefab keep the prefab's own.
GameObject& SceneBuilder::BuildInstance(Scene& scene, const json& spec, Transform* parent,
                                        const FileResolver& outer, const std::string& file) {
    std::string at = (parent ? parent->gameObject().path() + "/" : "") + GivenName(spec);
    std::string where = file + ": object \"" + at + "\"";
    CheckKeys(spec,
              {"prefab", "name", "tag", "layer", "active", "transform", "components", "children",
               "overrides"},
              where);
    std::string prefabName;
    std::shared_ptr<Prefab> prefab;
    try {
        prefabName = ReadString(spec["prefab"]);
        prefab = engine_.assets().Find<Prefab>(prefabName);
    } catch (const LoadError& e) {
        throw LoadError(where + ": prefab: " + e.what());
    }
    if (!prefab) throw LoadError(where + ": no such prefab \"" + prefabName + "\"");
    // A prefab inside itself, directly or through others, would be copied without end.
    auto open = std::find(prefabsOpen_.begin(), prefabsOpen_.end(), prefab->name);
    // With a, b open and a asked for again, the message reads "a" → "b" → "a". Prefabs opened
    // before the repeated one are left out of the chain.
    if (open != prefabsOpen_.end()) {
        throw LoadError(where + ": prefab \"" + prefab->name + "\" contains itself: " +
                        PrefabChain(open, prefabsOpen_.cend()) + " → \"" + prefab->name + "\"");
    }

    GameObject& root = BuildPrefab(scene, *prefab, parent);

    where = ObjectPlace(file, root);
    // May rename the root, so the place for messages is worked out again afterwards.
    ApplyCommon(root, spec, where);
    where = ObjectPlace(file, root);
    if (spec.contains("components")) AddComponents(root, spec["components"], outer, where);
    if (spec.contains("children")) {
        if (!spec["children"].is_array()) throw LoadError(where + ": children must be a list");
        for (const json& child : spec["children"]) {
            BuildObject(scene, child, &root.transform(), outer, file);
        }
    }
    if (spec.contains("overrides")) {
        const json& overrides = spec["overrides"];
        if (!overrides.is_object()) throw LoadError(where + ": overrides must be an object");
        // Comes last, so overrides can also reach the components and children this instance has
        // just added. Paths start below the root, so renaming it does not affect them.
        for (auto& [path, byType] : overrides.items()) {
            Transform* target = path.empty() ? &root.transform() : root.transform().Find(path);
            if (!target) throw LoadError(where + ": overrides: no child \"" + path + "\"");
            std::string targetWhere = ObjectPlace(file, target->gameObject());
            if (!byType.is_object()) throw LoadError(targetWhere + ": overrides must be an object");
            for (auto& [typeName, fields] : byType.items()) {
                Component* component = target->gameObject().GetComponent(typeName);
                if (!component) {
                    throw LoadError(targetWhere + ": overrides: no component " + typeName);
                }
                // Only the listed fields are read; the others keep the values the prefab gave
                // them.
                ApplyFields(*component, fields, outer, targetWhere + ": component " + typeName);
            }
        }
    }
    return root;
}

void SceneBuilder::AddComponents(GameObject& object, const json& list, const FileResolver& resolver,
                                 const std::string& where) {
    if (!list.is_array()) throw LoadError(where + ": components must be a list");
    for (const json& spec : list) {
        CheckKeys(spec, {"type", "enabled", "fields"}, where + ": component");
        if (!spec.contains("type") || !spec["type"].is_string()) {
            throw LoadError(where + ": a component needs a \"type\"");
        }
        std::string typeName = spec["type"].get<std::string>();
        const TypeInfo* type = Registry::Find(typeName);
        if (!type) throw LoadError(where + ": unknown component type \"" + typeName + "\"");
        Component* component = object.AddComponent(*type);
        std::string place = where + ": component " + typeName;
        if (spec.contains("enabled")) {
            try {
                // Written straight to the member, as activeSelf_ is in ApplyCommon, since nothing
                // is live during building.
                component->enabled_ = ReadBool(spec["enabled"]);
            } catch (const LoadError& e) {
                throw LoadError(place + ": enabled: " + e.what());
            }
        }
        if (spec.contains("fields")) ApplyFields(*component, spec["fields"], resolver, place);
    }
}

// Serves both new components and overrides, and stops at the first unknown or unreadable field.
void SceneBuilder::ApplyFields(Component& component, const json& fields,
                               const FileResolver& resolver, const std::string& where) {
    if (!fields.is_object()) throw LoadError(where + ": fields must be an object");
    const TypeInfo* type = component.type();
    for (auto& [name, value] : fields.items()) {
        const FieldInfo* field = type ? type->FindField(name) : nullptr;
        std::string place = where + ": field \"" + name + "\"";
        if (!field) throw LoadError(place + ": no such field");
        // Needed before each read: the context is shared by the whole load and would otherwise
        // still hold the previous field's resolver and place.
        context_.SetPlace(&resolver, place);
        try {
            field->read(component, value, context_);
        } catch (const LoadError& e) {
            throw LoadError(place + ": " + e.what());
        }
    }
}

void SceneBuilder::Resolve() {
    if (resolved_) return;
    // All references are filled in before the first component is validated, so ValidateLoaded can
    // check them. A non-empty string from it is a fault and fails the load.
    context_.RunFixups();
    for (GameObject* o : built_) {
        for (auto& c : o->components()) {
            std::string fault = c->ValidateLoaded();
            if (!fault.empty()) {
                throw LoadError(ObjectPlace(file_, *o) + ": component " + c->typeName() + ": " +
                                fault);
            }
        }
    }
    resolved_ = true;
}

void SceneBuilder::Commit() {
    // If this throws, committed_ is still false and the destructor discards everything built.
    Resolve();
    // Set before MakeLive, so once objects start going live the destructor no longer removes them.
    committed_ = true;
    engine_.MakeLive(built_);
}

}  // namespace gw
