#pragma once
// A loaded scene: its name and the objects it owns, in creation order.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Engine;
class GameObject;

class Scene {
  public:
    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;
    // "Root/Child", from the scene's root objects, active or not.
    GameObject* FindPath(std::string_view path) const;
    // The objects with this tag, active or not, in creation order.
    using Tagged = std::map<std::uint64_t, GameObject*>;
    const Tagged& WithTag(std::string_view tag) const;

  private:
    friend class Engine;
    friend class GameObject;
    friend class SceneBuilder;
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Retag(GameObject& object, const std::string& from);
    // Drops the object from the tag index (it leaves the scene, or is freed).
    void Unindex(const GameObject& object, const std::string& tag);

    Engine& engine_;
    std::string name_;
    // The index outlives the objects, which leave it as they are freed.
    std::map<std::string, Tagged, std::less<>> tagged_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace gw
