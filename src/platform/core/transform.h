#pragma once
// Position, rotation and scale of an object, local to its parent. Euler angles are degrees,
// applied Z, then X, then Y; Y is up and +Z is forward. Angles read back lie in [0, 360).

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/handle.h"

namespace gw {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    const std::shared_ptr<LifeToken>& lifeToken() const;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        Moved();
    }
    void SetLocalRotation(glm::quat rotation) {
        localRotation_ = glm::normalize(rotation);
        Moved();
    }
    void SetLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        Rescaled();
    }
    void SetLocalEulerAngles(glm::vec3 degrees);

    // Change marks, for readers that keep what they worked out from a pose: every change of
    // any transform's local values or parent takes the next number of one running count.
    // A reader notes Changes() when it reads; a transform whose marks are not above that
    // number has not changed since. movedAt covers every change, scaledAt only those that
    // can change lossyScale (its own scale, its parent).
    static std::uint64_t Changes() { return changes_.load(std::memory_order_relaxed); }
    std::uint64_t movedAt() const { return movedAt_; }
    std::uint64_t scaledAt() const { return scaledAt_; }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;

    // Turns the object so +Z points at the target; the up hint picks the roll.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});
    void LookAt(const Transform& target, glm::vec3 worldUp = {0, 1, 0});
    void Rotate(glm::vec3 eulerDegrees, bool inWorldSpace = false);
    void Translate(glm::vec3 offset, bool inWorldSpace = false);

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, like an editor drag; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a descendant by "A/B/C".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

  private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class SceneBuilder;
    void DetachFromParent();
    void Moved() { movedAt_ = NextChange(); }
    void Rescaled() { movedAt_ = scaledAt_ = NextChange(); }
    // Only the main thread changes transforms; the count is atomic so that no reader ever
    // sees a torn value, without the cost of a locked increment.
    static std::uint64_t NextChange() {
        const std::uint64_t next = changes_.load(std::memory_order_relaxed) + 1;
        changes_.store(next, std::memory_order_relaxed);
        return next;
    }
    // Forgets parent and children without touching them: for trees being freed together.
    void Unlink() {
        parent_ = nullptr;
        children_.clear();
        Rescaled();
    }

    GameObject& owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // A new transform counts as changed: nothing has read it yet.
    std::uint64_t movedAt_ = NextChange();
    std::uint64_t scaledAt_ = movedAt_;
    static inline std::atomic<std::uint64_t> changes_{0};
};

// The shared Euler convention, also used by joints that hold angles as a vector.
glm::quat QuaternionFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuaternion(glm::quat rotation);
// An angle in degrees mapped into [0, 360).
float NormalizeAngle(float degrees);

}  // namespace gw
