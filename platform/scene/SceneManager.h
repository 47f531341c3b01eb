#pragma once
// Scenes registered by name, in list order; loading by name or by list position. A load asked for during a
// frame completes at the start of the next one; an asynchronous load a few frames later. Objects marked to be
// kept live in a scene of their own that no load replaces.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"

namespace bh {

/// An asynchronous load in progress.
struct AsyncLoad {
    bool isDone = false;
    float progress = 0.f;  ///< [0, 1]
    int framesLeft = 0;
    std::string sceneName;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    /// Adds a scene to the list; its position is the number of scenes registered before it.
    void Register(std::string name, Builder build);
    int SceneCount() const { return static_cast<int>(entries_.size()); }
    /// The name at a list position, or empty.
    std::string NameAt(int index) const;
    int IndexOf(std::string_view name) const;

    /// Asks for a load at the start of the next frame. False (and a log line) for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int index);
    /// Loads a few frames later; the returned record tells when it is done. Null for an unknown scene.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    /// Loads at once (runners and tests setting up): the old scene is unloaded, every Awake of the new one
    /// runs before this returns, and the Starts run in the next frame before any Update.
    bool LoadSceneNow(std::string_view name);

    Scene* activeScene() const { return active_.get(); }
    /// The scene of objects kept across loads.
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& object);

    /// Run before a scene is unloaded (the save store flushes here).
    std::function<void()> beforeSceneChange;
    /// Run after a scene has loaded and woken.
    std::function<void(Scene&)> sceneLoaded;

    /// Called by the engine at the start of each frame.
    void ApplyPending();
    /// Unloads the active scene now (quit).
    void UnloadActive();

private:
    struct Entry {
        std::string name;
        Builder build;
    };
    bool DoLoad(int index);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    int pending_ = -1;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    int pendingAsyncIndex_ = -1;
};

}  // namespace bh
