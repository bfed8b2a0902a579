#pragma once
// The base of every behaviour. The engine calls the hooks in its frame order; a component
// reaches its object, its transform and the engine's services from here.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace gw {

class Collider;
struct Collision;
class Joint;
struct TypeInfo;
struct Prefab;

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Engine& engine() const { return owner_->engine(); }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // The registered type, or null for a type that was never registered.
    const TypeInfo* type() const { return type_; }
    std::string typeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    const std::string& tag() const { return owner_->tag(); }
    bool CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }

    // Routines run on this component and end with it, or when its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    // Calls a registered operation of this component after some seconds of game time.
    void Invoke(std::string_view operation, float seconds);
    void CancelInvoke();

    // Checked once a file's objects are built and their references resolved, before
    // anything runs: the fault in words (a zero size, a wheel without a body), or empty.
    virtual std::string ValidateLoaded() const { return {}; }

    // Hooks. Physics hooks receive the other collider; its object carries the tag.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // A joint on this object, or holding to it, broke holding more than its break force.
    virtual void OnJointBreak(Joint&) {}
    virtual void OnWillRenderObject() {}
    virtual void OnApplicationPause(bool) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneBuilder;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool dead_ = false;
    std::vector<RoutineHandle> invokes_;
};

}  // namespace gw
