#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace gw {

Scene::~Scene() {
    // Unhook the hierarchy first so no transform reaches a freed parent or child.
    for (auto& object : objects_) {
        object->transform_.Unlink();
    }
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> roots;
    for (auto& object : objects_) {
        if (!object->transform().parent()) roots.push_back(object.get());
    }
    return roots;
}

GameObject* Scene::FindPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& object : objects_) {
        if (object->transform().parent() || object->name != rootName) continue;
        if (slash == std::string_view::npos) return object.get();
        if (Transform* found = object->transform().Find(path.substr(slash + 1))) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

}  // namespace gw
