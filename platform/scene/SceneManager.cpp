/*
 * Keeps the list of scene builders and replaces the active scene with a newly built one. Plain and
 * asynchronous requests only record a list index, which ApplyPending later hands to DoLoad;
 * LoadSceneNow calls DoLoad directly. Objects given to DontDestroyOnLoad move to the persistent
 * scene, which a load leaves alone.
 */
#include "platform/scene/SceneManager.h"

#include "platform/base/Log.h"

namespace bh {
namespace {
// An asynchronous load is done this many frames after it was asked for.
constexpr int kAsyncLoadFrames = 2;
}  // namespace

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() {
    active_.reset();
    persistent_.reset();
}

void SceneManager::Register(std::string name, Builder build) {
    entries_.push_back({std::move(name), std::move(build)});
}

std::string SceneManager::NameAt(int index) const {
    return index >= 0 && index < SceneCount() ? entries_[static_cast<std::size_t>(index)].name
                                              : std::string{};
}

int SceneManager::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Error("no scene named \"{}\" is registered", name);
        return false;
    }
    pending_ = i;
    return true;
}

bool SceneManager::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        Log::Error("no scene at list position {}", index);
        return false;
    }
    pending_ = index;
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Error("no scene named \"{}\" is registered", name);
        return nullptr;
    }
    pendingAsync_ = std::make_shared<AsyncLoad>();
    pendingAsync_->framesLeft = kAsyncLoadFrames;
    pendingAsync_->sceneName = std::string(name);
    pendingAsyncIndex_ = i;
    return pendingAsync_;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Error("no scene named \"{}\" is registered", name);
        return false;
    }
    return DoLoad(i);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves from its root, since Transform::SetParent refuses links between scenes.
    GameObject& root = object.transform().root()->gameObject();
    if (&root.scene() == persistent_.get()) return;
    root.scene().MoveToScene(root, *persistent_);
}

void SceneManager::UnloadActive() {
    if (!active_) return;
    if (beforeSceneChange) beforeSceneChange();
    active_.reset();
}

// Callers have checked the index. The old scene is gone before the new one is built, and `active_`
// is set before `build` runs, so activeScene() already gives the new scene to its builder and
// Awakes. `sceneLoaded` comes after those Awakes but before the Starts.
bool SceneManager::DoLoad(int index) {
    if (beforeSceneChange) beforeSceneChange();
    active_.reset();  // every OnDisable and OnDestroy of the old scene runs here
    const Entry& e = entries_[static_cast<std::size_t>(index)];
    active_ = std::make_unique<Scene>(e.name, index);
    active_->BeginBatch();
    if (e.build) e.build(*active_);
    active_->EndBatch();
    Log::Info("scene \"{}\" loaded", e.name);
    if (sceneLoaded) sceneLoaded(*active_);
    return true;
}

void SceneManager::ApplyPending() {
    if (pendingAsync_) {
        auto op = pendingAsync_;
        // With 2 frames to wait, the first call reports 0.9 * 1 / 2 = 0.45 and the second 0.9,
        // then loads and sets 1.
        op->progress = 0.9f * static_cast<float>(kAsyncLoadFrames - op->framesLeft + 1) / kAsyncLoadFrames;
        if (--op->framesLeft <= 0) {
            // Cleared before DoLoad, so a request made by a hook during the load is kept.
            pendingAsync_.reset();
            const int index = pendingAsyncIndex_;
            pendingAsyncIndex_ = -1;
            DoLoad(index);
            op->progress = 1.f;
            op->isDone = true;
        }
    }
    // Runs after the asynchronous load, so when both fall due together this scene stays active.
    if (pending_ >= 0) {
        const int index = pending_;
        pending_ = -1;
        DoLoad(index);
    }
}

}  // namespace bh
