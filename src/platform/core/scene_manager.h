#pragma once
// Loads scene files (assets/scenes/NAME.json) by name. A load asked for during a frame
// happens at its end; a background load parses on a worker thread and reports progress,
// then swaps the scene in at the end of the frame in which it is ready.

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace gw {

class Engine;

// Letters, digits, '_' and '-' only: a name that stays inside the scenes folder.
bool IsSafeSceneName(const std::string& name);

class AsyncOperation {
  public:
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    // Empty while pending or after success; the reason when the load failed.
    const std::string& error() const { return error_; }

  private:
    friend class SceneManager;
    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    std::string error_;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // At the end of this frame; a later request in the same frame replaces an earlier one.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void ReloadActiveScene();
    const std::string& activeSceneName() const;

    // Loads now, outside any frame; false on failure, with the reason in lastError (the
    // caller reports it). A hook of the new scene that fails to load a file as the scene
    // goes live throws that LoadError.
    // beforeLive runs once the scene is known to be good, before any of it runs: the
    // executable stores --level there, so a bad scene stores nothing.
    bool LoadNow(const std::string& name, const std::function<void()>& beforeLive = {});
    // Loads a scene from a document in memory under the given name; tests build scenes so.
    bool LoadDocument(const std::string& name, const nlohmann::json& document);
    const std::string& lastError() const { return lastError_; }
    bool hasPendingLoad() const { return pending_.has_value() || async_ != nullptr; }
    // Runs that step a fixed frame time must repeat exactly: a background load then
    // finishes at the end of the frame that asked for it instead of when the worker does.
    void SetWaitForBackgroundLoads(bool wait) { waitForBackgroundLoads_ = wait; }

    // Called with the scene's name whenever a scene is about to go live, after that load's
    // own beforeLive and before any of it runs; a recorder starts its recording there.
    void SetGoingLiveHook(std::function<void(const std::string&)> hook) {
        goingLive_ = std::move(hook);
    }

    // The engine calls this at the end of every frame.
    void EndOfFrame();

  private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        std::future<nlohmann::json> parsed;
    };
    // Builds, checks and swaps in the scene; false, with the running scene as it was, when
    // the file is refused. A LoadError from a hook of the new scene as it goes live (a
    // prefab it makes) is thrown on: the old scene is gone by then.
    bool Attempt(const std::string& name, const std::function<nlohmann::json()>& read,
                 AsyncOperation* op, const std::function<void()>& beforeLive);

    Engine& engine_;
    std::optional<std::string> pending_;
    std::unique_ptr<Pending> async_;
    std::string lastError_;
    bool waitForBackgroundLoads_ = false;
    std::function<void(const std::string&)> goingLive_;
};

}  // namespace gw
