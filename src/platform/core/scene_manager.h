#pragma once
// Loads scene files (assets/scenes/NAME.json) by name. A load asked for during a frame
// happens at its end; a background load parses on a worker thread and reports progress,
// then swaps the scene in at the end of the frame in which it is ready.

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace gw {

class Engine;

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

    // Loads now, outside any frame; false (and the reason logged and in lastError) on failure.
    bool LoadNow(const std::string& name);
    // Builds the scene file without running or keeping anything: true when it would load.
    bool Validate(const std::string& name);
    // Loads a scene from a document in memory under the given name; tests build scenes so.
    bool LoadDocument(const std::string& name, const nlohmann::json& document);
    const std::string& lastError() const { return lastError_; }
    bool hasPendingLoad() const { return pending_.has_value() || async_ != nullptr; }

    // The engine calls this at the end of every frame.
    void EndOfFrame();

  private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        std::future<nlohmann::json> parsed;
    };
    bool Swap(const std::string& name, const nlohmann::json& document, AsyncOperation* op);

    Engine& engine_;
    std::optional<std::string> pending_;
    std::unique_ptr<Pending> async_;
    std::string lastError_;
};

}  // namespace gw
