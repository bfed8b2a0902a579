#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/json_file.h"
#include "platform/core/load_error.h"
#include "platform/core/scene_builder.h"
#include "platform/log/log.h"

namespace gw {

// Dots and slashes are refused, so a name cannot point outside the scenes directory: "level_2"
// passes, "../level" does not.
bool IsSafeSceneName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

namespace {

std::filesystem::path SceneFile(Engine& engine, const std::string& name) {
    if (!IsSafeSceneName(name)) throw LoadError("bad scene name \"" + name + "\"");
    return engine.assets().root() / "scenes" / (name + ".json");
}

}  // namespace

void SceneManager::LoadScene(const std::string& name) {
    pending_ = name;
}

void SceneManager::ReloadActiveScene() {
    pending_ = activeSceneName();
}

const std::string& SceneManager::activeSceneName() const {
    return engine_.activeScene().name();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    auto pending = std::make_unique<Pending>();
    pending->name = name;
    pending->operation = operation;
    std::filesystem::path file;
    try {
        file = SceneFile(engine_, name);
    } catch (const LoadError& e) {
        // A refused name starts no worker: the caller gets an operation that is already done.
        operation->error_ = e.what();
        operation->done_ = true;
        Log::Error(std::string("scene load failed: ") + e.what());
        return operation;
    }
    // Reading and parsing is the slow part and touches no scene object: a worker does it.
    pending->parsed = std::async(std::launch::async, [file, operation] {
        operation->progress_ = 0.1f;
        // An exception thrown here is kept in the future and comes out at parsed.get() in
        // EndOfFrame.
        nlohmann::json document = ReadJsonFile(file);
        operation->progress_ = 0.9f;
        return document;
    });
    async_ = std::move(pending);
    return operation;
}

bool SceneManager::LoadNow(const std::string& name, const std::function<void()>& beforeLive) {
    return Attempt(
        name, [&] { return ReadJsonFile(SceneFile(engine_, name)); }, nullptr, beforeLive);
}

bool SceneManager::LoadDocument(const std::string& name, const nlohmann::json& document) {
    return Attempt(name, [&] { return document; }, nullptr, {});
}

bool SceneManager::Attempt(const std::string& name, const std::function<nlohmann::json()>& read,
                           AsyncOperation* op, const std::function<void()>& beforeLive) {
    auto scene = std::make_unique<Scene>(engine_, name);
    SceneBuilder builder(engine_, "scenes/" + name + ".json");
    try {
        builder.BuildScene(*scene, read());
        builder.Resolve();
    } catch (const LoadError& e) {
        // The scene that was running stays; nothing of the bad one ever ran.
        lastError_ = e.what();
        if (op) op->error_ = e.what();
        return false;
    }
    if (beforeLive) beforeLive();
    if (goingLive_) goingLive_(name);
    engine_.ReplaceActiveScene(std::move(scene));
    // The scene that was running is gone now: a file that its hooks fail to load as it goes
    // live (a prefab an Awake makes) is a fault of play and travels on to the frame loop.
    builder.Commit();
    lastError_.clear();
    Log::Info("scene \"" + name + "\" loaded");
    return true;
}

void SceneManager::EndOfFrame() {
    // Loads asked for during play have no caller left to tell: their failures go to the log.
    if (async_ && waitForBackgroundLoads_) async_->parsed.wait();
    if (async_ && async_->parsed.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // Moved out first, so a background load started during the swap lands in an empty async_
        // and is kept.
        std::unique_ptr<Pending> done = std::move(async_);
        if (!Attempt(done->name, [&] { return done->parsed.get(); }, done->operation.get(), {})) {
            Log::Error("scene load failed: " + lastError_);
        }
        // Failed loads end at 1 too. done_ is stored last, so a reader that sees isDone() finds
        // error_ already set.
        done->operation->progress_ = 1.0f;
        done->operation->done_ = true;
    }
    if (pending_) {
        // Cleared before loading, so a LoadScene call made meanwhile waits for the next
        // EndOfFrame.
        std::string name = std::move(*pending_);
        pending_.reset();
        if (!LoadNow(name)) Log::Error("scene load failed: " + lastError_);
    }
}

}  // namespace gw
