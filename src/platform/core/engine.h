#pragma once
// The engine: owns the loaded scenes, the clocks, the input model, the asset library and
// the platform services, and runs one frame at a time in this order:
//   input → time → fixed steps (FixedUpdate, physics, trigger and contact callbacks)
//   → pending Starts → Update → routines waiting for a frame or for seconds → LateUpdate
//   → render (OnWillRenderObject) → routines waiting for the end of the frame
//   → deferred destroys → a scene load asked for during the frame → saving the preferences
//   written during the frame.
// Headless and windowed runs use the same engine; the window only adds services.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/app/app_host.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace gw {

class Prefs;

struct EngineOptions {
    std::filesystem::path assetsRoot;  // empty: the game's own assets folder
    Prefs* prefs = nullptr;            // empty: an in-memory store
    bool withSystems = true;           // create the services of the linked modules
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; components reach it through their object.
    static Engine& Current();
    static Engine* CurrentOrNull();
    static std::filesystem::path DefaultAssetsRoot();

    // One frame with this much unscaled time.
    void Tick(double unscaledDelta);

    TimeState& time() { return time_; }
    // Game time not yet stepped by the fixed loop: with the clocks, what a run started later
    // must be given to step its fixed updates in the same frames.
    double fixedAccumulator() const { return fixedAccumulator_; }
    void SetFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }
    Input& input() { return input_; }
    AssetLibrary& assets() { return assets_; }
    Prefs& prefs() { return *prefs_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }

    // Objects made in code belong to the active scene, or to the parent's scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Moves an object by hand (a script's teleport, a level's start pose): bodies take the
    // new pose and stop.
    void Teleport(GameObject& object, glm::vec3 position, glm::quat rotation);
    // A body's velocity, set by hand; false when no service has a body for the object.
    bool SetVelocity(GameObject& object, glm::vec3 velocity);
    // Deferred to the end of the frame; the object reads as missing from then on.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Moves a root object (and its children) into the scene that survives loads.
    void DontDestroyOnLoad(GameObject* object);

    // Queries over every loaded scene, the active scene first.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // An active object by name, or by "Root/Child" path.
    GameObject* Find(std::string_view nameOrPath) const;
    // An object by path whether active or not; scripts and tests use it.
    GameObject* FindPath(std::string_view path) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_) {
            if (auto* typed = dynamic_cast<T*>(c); typed && IsLiveActive(*c)) return typed;
        }
        return nullptr;
    }
    template <class T>
    int CountLive() const {
        int n = 0;
        for (Component* c : components_) {
            if (dynamic_cast<T*>(c) && !c->dead_ && !c->destroyRequested_ &&
                !c->owner_->destroyRequested_) {
                ++n;
            }
        }
        return n;
    }
    void ForEachScene(const std::function<void(Scene&)>& visit) const;

    // The app: quitting ends the run after this frame; pausing tells every component and
    // makes the preferences durable.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // The program around the engine (window sizes, focus pause, addresses); a run without a
    // window has a host that changes nothing. Null puts that one back.
    AppHost& host() { return *host_; }
    void SetHost(AppHost* host) { host_ = host ? host : &windowlessHost_; }

    template <class S>
    S* system() const {
        for (auto& s : systems_) {
            if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
        }
        return nullptr;
    }
    void AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

    // Live, awake components of an object that take callbacks (physics, rendering).
    void ForEachAwakeComponent(GameObject& object, const std::function<void(Component&)>& fn);
    const std::vector<Component*>& components() const { return components_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class SceneBuilder;

    static bool IsLiveActive(const Component& c) {
        return !c.dead_ && !c.destroyRequested_ && c.owner_->activeInHierarchy_ &&
               !c.owner_->destroyRequested_;
    }
    // Makes freshly built objects live: Awake, OnEnable and a queued Start for the active.
    void MakeLive(const std::vector<GameObject*>& objects);
    void RegisterComponent(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void ComponentEnabledChanged(Component& component);
    void RunFixedSteps(double scaledDelta);
    void RunStarts();
    void RunDestroys();
    void SaveChangedPrefs();
    void DestroyNow(GameObject& object);
    void UnloadScene(Scene& scene);
    // The object and everything below it, parents before children.
    static std::vector<GameObject*> Subtree(GameObject& root);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent,
                            const std::pair<glm::vec3, glm::quat>* pose);
    void ReplaceActiveScene(std::unique_ptr<Scene> scene);

    TimeState time_;
    Input input_;
    AssetLibrary assets_;
    std::unique_ptr<Prefs> ownedPrefs_;
    Prefs* prefs_;
    RoutineScheduler routines_{time_};
    SceneManager scenes_{*this};
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Component*> components_;
    // The components whose types have each per-frame hook, in creation order.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    double fixedAccumulator_ = 0;
    double nextSaveRetry_ = 0;  // unscaled time of the next try after a failed save
    bool quitRequested_ = false;
    bool paused_ = false;
    AppHost windowlessHost_;
    AppHost* host_ = &windowlessHost_;
    Engine* previous_ = nullptr;
};

}  // namespace gw
