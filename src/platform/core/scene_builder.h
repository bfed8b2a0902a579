#pragma once
// Builds objects from scene and prefab descriptions. Building never runs a hook: objects
// first all exist, then every reference is resolved, and only then do they go live. A
// failure at any point throws LoadError and the builder discards everything it made, so
// nothing half-loaded ever runs.
//
// An object: {"name" (no "/" or ".."), "tag", "layer" (0..31), "active", "transform": {"position",
// "rotation" (Euler degrees), "scale"}, "components": [{"type", "enabled", "fields": {...}}],
// "children": [...]}. A prefab instance: {"prefab": "NAME", and optionally "name", "tag",
// "layer", "active", "transform", "children" and "components" to add, and
// "overrides": {"Child/Path": {"Type": {"field": value}}} ("" is the instance root)}.
// References name objects by path from the file's root ("Canvas/Menu"; inside a prefab,
// from the prefab's root object, "" being the root itself) or by tag ("#Player").

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_traits.h"
#include "platform/core/game_object.h"

namespace gw {

class Engine;
class Scene;
struct Prefab;

class SceneBuilder {
  public:
    // The most objects one load (a scene file, or one Instantiate) may make, with every
    // prefab copy in it. Prefabs that each hold two copies of the next double at every
    // level: a few kilobytes of files would otherwise make millions of objects. The largest
    // shipped scene, the level scene, makes under 2,000.
    static constexpr size_t kMaxObjects = 100000;

    SceneBuilder(Engine& engine, std::string file);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // {"objects": [...]} into the scene, not yet live.
    void BuildScene(Scene& scene, const nlohmann::json& document);
    GameObject& BuildPrefab(Scene& scene, const Prefab& prefab, Transform* parent);
    // Resolves every reference; throws LoadError naming the place of the first bad one.
    void Resolve();
    // Resolves (if not done) and makes every built object live.
    void Commit();
    const std::vector<GameObject*>& built() const { return built_; }

  private:
    class FileResolver;
    GameObject& BuildObject(Scene& scene, const nlohmann::json& spec, Transform* parent,
                            const FileResolver& resolver, const std::string& file);
    GameObject& BuildInstance(Scene& scene, const nlohmann::json& spec, Transform* parent,
                              const FileResolver& outer, const std::string& file);
    void ApplyCommon(GameObject& object, const nlohmann::json& spec, const std::string& where);
    void AddComponents(GameObject& object, const nlohmann::json& list, const FileResolver& resolver,
                       const std::string& where);
    void ApplyFields(Component& component, const nlohmann::json& fields,
                     const FileResolver& resolver, const std::string& where);
    const FileResolver& MakeResolver(Scene* scene, GameObject* prefabRoot);

    Engine& engine_;
    std::string file_;
    LoadContext context_;
    std::vector<GameObject*> built_;
    std::vector<std::unique_ptr<FileResolver>> resolvers_;
    // The prefabs being copied, outermost first.
    std::vector<std::string> prefabsOpen_;
    bool resolved_ = false;
    bool committed_ = false;
};

}  // namespace gw
