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
        // Root names may repeat, so a root without the rest of the path does not end the search.
        // "Canvas/Menu" tries "Menu" under each root named "Canvas" in turn.
        if (object->transform().parent() || object->name != rootName) continue;
        if (slash == std::string_view::npos) return object.get();
        if (Transform* found = object->transform().Find(path.substr(slash + 1))) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

const Scene::Tagged& Scene::WithTag(std::string_view tag) const {
    // An unknown tag yields this shared empty map. Other results must not be held across tag
    // changes, since Unindex erases a map that becomes empty.
    static const Tagged none;
    auto found = tagged_.find(tag);
    return found == tagged_.end() ? none : found->second;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneOrder_ = nextOrder_++;
    tagged_[object->tag_].emplace(object->sceneOrder_, object.get());
    objects_.push_back(std::move(object));
    return *objects_.back();
}

void Scene::Unindex(const GameObject& object, const std::string& tag) {
    auto found = tagged_.find(tag);
    if (found == tagged_.end()) return;
    auto entry = found->second.find(object.sceneOrder_);
    // Order numbers count per scene, so the pointer is compared as well.
    if (entry == found->second.end() || entry->second != &object) return;
    found->second.erase(entry);
    if (found->second.empty()) tagged_.erase(found);
}

void Scene::Retag(GameObject& object, const std::string& from) {
    // The object must already carry its new tag; its order number stays, and with it its place.
    Unindex(object, from);
    tagged_[object.tag_].emplace(object.sceneOrder_, &object);
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    // Searched from the newest: a refused load drops what it has just built, newest first,
    // and from the front each of its 100,000 objects would cost a walk past all the others.
    auto it = std::find_if(objects_.rbegin(), objects_.rend(),
                           [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.rend()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(std::next(it).base());
    Unindex(*owned, owned->tag_);
    return owned;
}

}  // namespace gw
