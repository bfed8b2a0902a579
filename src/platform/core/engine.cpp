/*
 * Runs the game: it owns the scenes, the systems and the lists of components, and Tick takes them
 * through one frame in a fixed order. New objects enter through MakeLive, which registers their
 * components and wakes them, and their Start waits in a queue for the next RunStarts. Destroy only
 * marks and queues, and RunDestroys later calls the last hooks and frees the memory. The passes
 * hold raw component pointers, so these must leave every list before their component is freed.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/registry.h"
#include "platform/core/scene_builder.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_prefs.h"

#ifndef GW_DEFAULT_ASSETS_DIR
#define GW_DEFAULT_ASSETS_DIR "assets"
#endif

namespace gw {
namespace {
// Set by the constructor, by each Tick and by the destructor, which afterwards puts back the
// engine that was current before this one.
Engine* gCurrent = nullptr;
// More would mean the game cannot keep up; dropping time beats a spiral of catch-up steps.
constexpr int kMaxFixedStepsPerFrame = 8;
// A store that cannot save (a full disk, a lock held elsewhere) is tried again once a second
// of play, not every frame: each attempt may wait for the lock.
constexpr double kSecondsBetweenSaveRetries = 1.0;
}  // namespace

Engine& Engine::Current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() {
    return gCurrent;
}

std::filesystem::path Engine::DefaultAssetsRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("GROUNDWORK_ASSETS"); env && *env) return env;
    return GW_DEFAULT_ASSETS_DIR;
}

Engine::Engine(EngineOptions options)
    : assets_(options.assetsRoot.empty() ? DefaultAssetsRoot() : options.assetsRoot),
      prefs_(options.prefs) {
    // Without a store from the caller the engine owns one in memory, so the rest of the code can
    // use prefs_ without a null check.
    if (!prefs_) {
        ownedPrefs_ = std::make_unique<MemoryPrefs>();
        prefs_ = ownedPrefs_.get();
    }
    previous_ = gCurrent;
    gCurrent = this;
    activeScene_ = std::make_unique<Scene>(*this, "");
    persistentScene_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    assets_.SetLoader<Prefab>(LoadPrefabFile);
    assets_.SetLoader<Sprite>(LoadSpriteFile);
    // The scenes and loaders are set up first, because each factory receives this engine. A
    // factory may return null to leave its system out.
    if (options.withSystems) {
        for (auto& [order, factory] : EngineSystemFactories()) {
            if (auto system = factory(*this)) systems_.push_back(std::move(system));
        }
    }
}

Engine::~Engine() {
    gCurrent = this;  // hooks of the last objects may still ask for the engine
    // UnloadScene only queues the roots. RunDestroys then calls their hooks while the systems and
    // the store still exist, and the save after it catches what an OnDestroy wrote.
    UnloadScene(*activeScene_);
    UnloadScene(*persistentScene_);
    RunDestroys();
    prefs_->Save();
    systems_.clear();
    gCurrent = previous_;
}

void Engine::Tick(double unscaledDelta) {
    gCurrent = this;
    input_.BeginFrame();

    time_.frameCount++;
    // Clocks add in double so that fixed frame times sum exactly enough for timed steps.
    const double scaled = unscaledDelta * time_.timeScale;
    // With a timeScale of 0.5, a frame of 0.02 s adds 0.02 to unscaledTime and 0.01 to time.
    time_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    time_.unscaledTime += unscaledDelta;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;

    // Fixed steps come before the starts, so a component that starts in this frame can get its
    // first Update now but its first FixedUpdate only in a later frame.
    RunFixedSteps(scaled);
    RunStarts();
    // Components made during a pass have not started, so the growing lists are safe.
    for (size_t i = 0; i < updaters_.size(); ++i) {
        // Read by index each time, because an Update that makes components can reallocate the
        // vector.
        Component& c = *updaters_[i];
        if (c.started_ && c.enabled_ && IsLiveActive(c)) c.Update();
    }
    routines_.ResumeTimed();
    for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Component& c = *lateUpdaters_[i];
        if (c.started_ && c.enabled_ && IsLiveActive(c)) c.LateUpdate();
    }
    for (auto& system : systems_) system->AfterLateUpdate();
    for (auto& system : systems_) system->Render();
    routines_.ResumeEndOfFrame();
    // Objects destroyed during the frame are freed here, after the passes that walk the component
    // lists.
    RunDestroys();
    routines_.Collect();
    scenes_.EndOfFrame();
    SaveChangedPrefs();
}

void Engine::SaveChangedPrefs() {
    // Whatever this frame wrote becomes durable now, in one transaction: a run that is
    // killed loses at most the frame it was in.
    if (!prefs_->HasPendingChanges()) return;
    // Measured on the unscaled clock, so a timeScale of 0 does not hold up the retries.
    if (time_.unscaledTime < nextSaveRetry_) return;
    prefs_->Save();
    // Changes that are still pending mean the save failed. If that happens at 12.0 s, frames
    // before 13.0 s do not try again.
    if (prefs_->HasPendingChanges()) {
        nextSaveRetry_ = time_.unscaledTime + kSecondsBetweenSaveRetries;
    }
}

// Time left over is carried to the next frame. With a step of 0.02, a frame of 0.05 runs two steps
// and keeps 0.01; the next such frame has 0.06 and runs three.
void Engine::RunFixedSteps(double scaledDelta) {
    const double step = time_.fixedDeltaTime;
    // A step of zero or less turns fixed steps off; the loop would otherwise run to its limit in
    // every frame.
    if (step <= 0) return;
    fixedAccumulator_ += scaledDelta;
    int steps = 0;
    // The tolerance keeps one step per frame when the frame time equals the step.
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.inFixedStep = true;
        time_.fixedTime += step;
        for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
            Component& c = *fixedUpdaters_[i];
            if (c.started_ && c.enabled_ && IsLiveActive(c)) c.FixedUpdate();
        }
        // Systems step after the components, so they see what this step's FixedUpdate calls
        // changed.
        for (auto& system : systems_) system->FixedStep(static_cast<float>(step));
        time_.inFixedStep = false;
    }
    // At the limit the rest is dropped: with a step of 0.02, a frame of 1 s runs eight steps (0.16
    // s) and forgets the other 0.84 s. A frame that needs exactly eight loses its remainder too.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void Engine::RunStarts() {
    // Starts may create components that queue their own Start; those wait a frame.
    std::vector<Component*> queue;
    queue.swap(startQueue_);
    for (Component* c : queue) {
        // Cleared before the checks, so a component skipped here as inactive or disabled can be
        // queued again later.
        c->startQueued_ = false;
        if (c->started_ || !IsLiveActive(*c)) continue;
        if (!c->enabled_) continue;  // queued again when enabled
        c->started_ = true;
        c->Start();
    }
}

void Engine::RegisterComponent(Component& component) {
    components_.push_back(&component);
    const TypeInfo* type = component.type_;
    // A type that was never registered has no record of the hooks it overrides, so it joins all
    // three passes.
    if (!type || type->hasFixedUpdate) fixedUpdaters_.push_back(&component);
    if (!type || type->hasUpdate) updaters_.push_back(&component);
    if (!type || type->hasLateUpdate) lateUpdaters_.push_back(&component);
}

// Awake runs once in a component's life, OnEnable on each activation while it is enabled, and
// Start later from the queue.
void Engine::ActivateComponent(Component& c) {
    if (c.dead_ || c.destroyRequested_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated its own object, and then OnEnable must wait for the next
        // activation.
        if (!c.owner_->activeInHierarchy_ || c.dead_) return;
    }
    if (c.enabled_) {
        c.OnEnable();
        // The flag keeps a component that is switched off and on before its Start from being
        // queued twice.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    }
}

// A disabled component gets no OnDisable here, but its routines stop all the same. Merely
// disabling a component goes through ComponentEnabledChanged, which leaves its routines running.
void Engine::DeactivateComponent(Component& c) {
    if (c.dead_) return;
    if (c.awoken_ && c.enabled_) c.OnDisable();
    routines_.StopAll(&c);
}

void Engine::ComponentEnabledChanged(Component& c) {
    // A component that has not woken yet needs nothing here, since ActivateComponent reads
    // enabled_ after its Awake.
    if (!c.owner_->activeInHierarchy_ || !c.awoken_ || c.dead_ || c.destroyRequested_) return;
    if (c.enabled_) {
        c.OnEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    } else {
        c.OnDisable();
    }
}

// The list must hold parents before their children, because a child takes its active state from
// the parent's, set earlier in the same loop. All objects are live and registered before the first
// Awake runs, so an Awake can already find the others.
void Engine::MakeLive(const std::vector<GameObject*>& objects) {
    GameObject::StructureChanged();
    for (GameObject* o : objects) {
        o->live_ = true;
        const Transform* parent = o->transform_.parent();
        o->activeInHierarchy_ =
            o->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        for (auto& c : o->components_) RegisterComponent(*c);
    }
    // Handles keep this safe when an Awake destroys or deactivates a later object.
    std::vector<Handle<GameObject>> handles(objects.begin(), objects.end());
    for (auto& handle : handles) {
        GameObject* o = handle.get();
        if (!o) continue;
        // Both conditions are read again for each component, since an Awake can change them.
        for (size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i) {
            ActivateComponent(*o->components_[i]);
        }
    }
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
    GameObject& object = scene.Adopt(std::make_unique<GameObject>(scene, std::move(name)));
    // Parented before it goes live, because MakeLive works out the active state from the parent.
    if (parent) object.transform_.SetParent(parent, false);
    MakeLive({&object});
    return object;
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    return Instantiate(prefab, parent, nullptr);
}

GameObject& Engine::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
    const std::pair<glm::vec3, glm::quat> pose{position, rotation};
    return Instantiate(prefab, parent, &pose);
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent,
                                const std::pair<glm::vec3, glm::quat>* pose) {
    Scene& scene = parent ? parent->gameObject().scene() : *activeScene_;
    SceneBuilder builder(*this, prefab.file);
    GameObject& root = builder.BuildPrefab(scene, prefab, parent);
    // Placed before it goes live, so its Awake already sees where it stands.
    if (pose) root.transform().SetPositionAndRotation(pose->first, pose->second);
    builder.Commit();
    return root;
}

void Engine::Teleport(GameObject& object, glm::vec3 position, glm::quat rotation) {
    object.transform().SetPositionAndRotation(position, rotation);
    // Told after the move, so a system can read the new pose from the object.
    for (auto& system : systems_) system->OnObjectTeleported(object);
}

bool Engine::SetVelocity(GameObject& object, glm::vec3 velocity) {
    bool taken = false;
    // Every system is asked, even after one has taken the velocity, as this operator does not stop
    // early.
    for (auto& system : systems_) taken |= system->SetVelocity(object, velocity);
    return taken;
}

// Walks level by level, using the growing list as its own queue, so parents come before their
// children. A root with children A and B, where A has a child C, gives root, A, B, C.
std::vector<GameObject*> Engine::Subtree(GameObject& root) {
    std::vector<GameObject*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i) {
        for (Transform* child : tree[i]->transform().children())
            tree.push_back(&child->gameObject());
    }
    return tree;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    // The whole tree stops taking part in the frame now and goes at its end.
    for (GameObject* o : Subtree(*object)) o->destroyRequested_ = true;
    // Only the top object is queued; DestroyNow walks its tree again at that time.
    destroyObjects_.emplace_back(object);
    GameObject::StructureChanged();
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    destroyComponents_.emplace_back(component);
    GameObject::StructureChanged();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The tree moves from its root down, so naming a child keeps its parents and siblings too.
    GameObject& root = object->transform().root().gameObject();
    if (&root.scene() == persistentScene_.get()) return;
    Scene& from = root.scene();
    // The list is complete before the first object moves. Ownership passes straight from one scene
    // to the other, so no object is freed and no hook is called.
    for (GameObject* o : Subtree(root)) persistentScene_->Adopt(from.Release(*o));
}

void Engine::ForEachScene(const std::function<void(Scene&)>& visit) const {
    visit(*activeScene_);
    visit(*persistentScene_);
}

// The active scene is searched first, so its objects win over persistent ones with the same tag.
GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        for (auto [order, o] : scene->WithTag(tag)) {
            if (o->activeInHierarchy_ && !o->destroyRequested_) return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        for (auto [order, o] : scene->WithTag(tag)) {
            if (o->activeInHierarchy_ && !o->destroyRequested_) found.push_back(o);
        }
    }
    return found;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    // A slash makes the text a path. A plain name is compared with the objects of both scenes at
    // any depth, which costs a walk over them.
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = FindPath(nameOrPath);
        return o && o->activeInHierarchy_ ? o : nullptr;
    }
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        for (auto& o : scene->objects()) {
            if (o->name == nameOrPath && o->activeInHierarchy_ && !o->destroyRequested_) {
                return o.get();
            }
        }
    }
    return nullptr;
}

GameObject* Engine::FindPath(std::string_view path) const {
    if (GameObject* o = activeScene_->FindPath(path)) return o;
    return persistentScene_->FindPath(path);
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // The count is taken first, so components made by a hook are not told of this change.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component& c = *components_[i];
        if (c.awoken_ && !c.dead_) c.OnApplicationPause(paused);
    }
    // A paused app may never come back; make every write durable now.
    if (paused) prefs_->Save();
}

void Engine::ForEachAwakeComponent(GameObject& object, const std::function<void(Component&)>& fn) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.awoken_ && !c.dead_ && !c.destroyRequested_) fn(c);
    }
}

// Runs the last hooks for a whole tree but frees nothing; RunDestroys does that. Transforms are
// unlinked only after the loop, so an OnDestroy still finds the tree whole.
void Engine::DestroyNow(GameObject& object) {
    const std::vector<GameObject*> subtree = Subtree(object);
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.dead_) continue;
            if (o->activeInHierarchy_ && o->live_) DeactivateComponent(c);
            if (c.awoken_) c.OnDestroy();
            // OnDestroy can still start a routine, as dead_ is not set yet, so they are stopped
            // once more.
            routines_.StopAll(&c);
            c.dead_ = true;
            c.token_->alive = false;
        }
        for (auto& system : systems_) system->OnObjectDestroyed(*o);
        o->token_->alive = false;
    }
    object.transform_.DetachFromParent();
    for (GameObject* o : subtree) {
        o->transform_.Unlink();
    }
}

void Engine::RunDestroys() {
    // Destroy hooks may destroy more; loop until nothing is left, then free in one pass.
    std::vector<std::unique_ptr<Component>> freedComponents;
    bool freedObjects = false;
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Moved out first, because the hooks below may queue more, which the next round takes. The
        // clear gives the moved-from list a known empty state.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& handle : components) {
            Component* c = handle.get();
            if (!c) continue;
            GameObject& o = *c->owner_;
            if (o.activeInHierarchy_ && o.live_) DeactivateComponent(*c);
            if (c->awoken_) c->OnDestroy();
            routines_.StopAll(c);
            c->dead_ = true;
            c->token_->alive = false;
            // Searched only after the hooks, which may have changed the list.
            auto it = std::find_if(o.components_.begin(), o.components_.end(),
                                   [&](const auto& owned) { return owned.get() == c; });
            if (it != o.components_.end()) {
                // Set aside rather than freed, because the lists purged below still hold the
                // pointer and read its dead_ flag.
                freedComponents.push_back(std::move(*it));
                o.components_.erase(it);
                o.ForgetLookups();
            }
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& handle : objects) {
            GameObject* o = handle.get();
            if (!o) continue;
            DestroyNow(*o);
            freedObjects = true;
        }
    }
    if (freedComponents.empty() && !freedObjects) return;
    GameObject::StructureChanged();
    // These raw pointers must go before the objects do, since an object owns its components and
    // frees them with itself.
    for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) {
        std::erase_if(*list, [](Component* c) { return c->dead_; });
    }
    std::erase_if(startQueue_, [](Component* c) { return c->dead_; });
    routines_.Collect();
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        std::erase_if(scene->objects_, [](const auto& o) { return !o->token_->alive; });
    }
}

// Only queues the roots; the objects stay until RunDestroys.
void Engine::UnloadScene(Scene& scene) {
    for (GameObject* root : scene.roots()) Destroy(root);
}

// The old scene stays in place while its hooks run, and RunDestroys also clears whatever else was
// queued. It shrinks the lists that Tick walks, so call this outside those passes.
void Engine::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
    UnloadScene(*activeScene_);
    RunDestroys();
    activeScene_ = std::move(scene);
}

}  // namespace gw
