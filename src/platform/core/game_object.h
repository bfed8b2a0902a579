#pragma once
// A named, tagged node of a scene: a Transform and a list of components. Objects are owned
// by their scene; everything else refers to them through Handles.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace gw {

class Component;
class Engine;
class Scene;
struct TypeInfo;

class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // A number no other object of this run has; names of things made for an object use it.
    int instanceId() const { return instanceId_; }
    Engine& engine() const;
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    const std::string& tag() const { return tag_; }
    // Tags are indexed by the scene, so lookups by tag cost what they find.
    void SetTag(std::string tag);
    bool CompareTag(std::string_view other) const { return tag_ == other; }
    // "Root/Child/Grandchild", from the scene root.
    std::string path() const;
    bool isBeingDestroyed() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), nullptr);
        return raw;
    }
    // By registered type; the scene loader and scripts create components this way.
    Component* AddComponent(const TypeInfo& type);

    // A running count of the changes that can change what a tree of objects shows: an object
    // made live, activated or deactivated, given another parent or asked to be destroyed; a
    // component added, enabled, disabled, asked to be destroyed or freed. Whoever keeps
    // something worked out from the trees (the UI's widget list) notes the count and works
    // it out again once the count has moved.
    static std::uint64_t StructureChanges() { return structureChanges_; }

    // The first live component of the type. The answer is kept per type, so a component
    // that looks up its neighbours every frame pays the search once: it holds while the
    // component found stays live (those before it can only leave, new ones come after), and
    // is forgotten whenever the list of components changes.
    template <class T>
    T* GetComponent() const {
        const void* key = &lookupKey<T>;
        for (const Lookup& kept : lookups_) {
            if (kept.key != key) continue;
            if (!kept.component || IsLive(*kept.component)) return static_cast<T*>(kept.typed);
            break;
        }
        Lookup found{key, nullptr, nullptr};
        for (auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && IsLive(*c)) {
                found = {key, c.get(), typed};
                break;
            }
        }
        Remember(found);
        return static_cast<T*>(found.typed);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && IsLive(*c))
                found.push_back(typed);
        }
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // The first component whose registered type has this name.
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Component;
    friend class Scene;
    friend class Transform;
    friend class SceneBuilder;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (Transform* child : transform_.children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }
    // One kept answer of GetComponent<T>: the component (for its liveness) and the same
    // object as a T, which may sit at another address when T is a second base.
    struct Lookup {
        const void* key;
        Component* component;
        void* typed;
    };
    // One address per type names its kept answer (not const, so no two are ever merged).
    template <class T>
    static inline char lookupKey = 0;

    static bool IsLive(const Component& component);
    static void StructureChanged() { ++structureChanges_; }
    void Remember(const Lookup& found) const;
    // Whenever a component is added or taken out: no kept answer may outlive it.
    void ForgetLookups() { lookups_.clear(); }
    void Attach(std::unique_ptr<Component> component, const TypeInfo* type);
    void OnParentChanged();
    // Recomputes active-in-hierarchy here and below, waking or disabling components.
    void RefreshActive();

    Scene* scene_;
    int instanceId_;
    std::string tag_ = "Untagged";
    // The order of adoption by its scene, which keeps the tag index in creation order.
    std::uint64_t sceneOrder_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // Objects being built by the loader are not live yet: no hook runs until they are.
    bool live_ = false;
    bool destroyRequested_ = false;
    // Only the main thread builds and changes objects.
    static inline std::uint64_t structureChanges_ = 0;
};

}  // namespace gw
