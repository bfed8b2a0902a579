#pragma once
// A loaded scene: its name and the objects it owns, in creation order.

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

  private:
    friend class Engine;
    friend class GameObject;
    friend class SceneBuilder;
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace gw
