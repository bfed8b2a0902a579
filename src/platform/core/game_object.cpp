/*
 * Keeps an object's component list, tag and active state in step with its scene and the engine. A
 * change of parent or of the active flag leads to RefreshActive, which recomputes the state,
 * passes a change on to the engine if the object is live, and then walks down to the children.
 * Both ways of adding a component end in Attach, which sets its owner and type before a hook can
 * run.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace gw {

namespace {
// Atomic: a background load may build its objects on its worker thread.
std::atomic<int> gLastInstanceId{0};
}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : name(std::move(name)), scene_(&scene), instanceId_(++gLastInstanceId), transform_(*this) {}

GameObject::~GameObject() {
    // The token goes dead before the members are destroyed, so a Handle to this object already
    // reads as missing while its components' destructors run.
    token_->alive = false;
    scene_->Unindex(*this, tag_);
}

void GameObject::SetTag(std::string tag) {
    std::string from = std::exchange(tag_, std::move(tag));
    scene_->Retag(*this, from);
}

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::IsLive(const Component& component) {
    return !component.dead_ && !component.destroyRequested_;
}

std::string GameObject::path() const {
    std::string result = name;
    for (const Transform* p = transform_.parent(); p; p = p->parent()) {
        result = p->gameObject().name + "/" + result;
    }
    return result;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::OnParentChanged() {
    StructureChanged();
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // A child's state depends only on its own flag and its parent's state, so if nothing changed
    // here the walk can stop.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    StructureChanged();
    if (live_) {
        Engine& e = engine();
        // Indexed, with the size read again each round, because a hook may add a component and
        // make the vector reallocate.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (now) {
                if (!activeInHierarchy_) break;  // an Awake or OnEnable turned us off again
                e.ActivateComponent(c);
            } else {
                e.DeactivateComponent(c);
            }
        }
    }
    // Children follow; copy since a hook may re-parent.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().RefreshActive();
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.factory();
    Component* raw = component.get();
    Attach(std::move(component), &type);
    return raw;
}

void GameObject::Remember(const Lookup& found) const {
    for (Lookup& kept : lookups_) {
        if (kept.key == found.key) {
            kept = found;
            return;
        }
    }
    lookups_.push_back(found);
}

void GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component& c = *component;
    c.owner_ = this;
    // Null for a type that was never registered; GetComponent by name then passes over it.
    c.type_ = type ? type : Registry::Find(typeid(c));
    components_.push_back(std::move(component));
    // Must come before the engine calls: an earlier miss for this type may be kept, and a hook
    // would get that null instead of the new component.
    ForgetLookups();
    StructureChanged();
    if (live_) {
        engine().RegisterComponent(c);
        if (activeInHierarchy_) engine().ActivateComponent(c);
    }
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* wanted = Registry::Find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : components_) {
        if (IsLive(*c) && c->type() && c->type()->IsA(*wanted)) return c.get();
    }
    return nullptr;
}

}  // namespace gw
