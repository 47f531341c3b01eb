#pragma once
// A scene owns its objects. Tree changes made while the engine walks the scene are deferred: destruction
// happens at the end of the frame, Start before a component's first Update, and the Awake of objects created
// in a batch (a loading scene, an Instantiate) waits until the whole batch exists.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

namespace bh {

class Scene {
public:
    Scene(std::string sceneName, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Position in the scene list; -1 for the scene of objects kept across loads.
    int buildIndex() const { return buildIndex_; }

    /// A new empty object, active, under `parent` (null: a root of this scene).
    GameObject& CreateObject(std::string objectName, Transform* parent = nullptr);
    /// A new instance of `prefab` at a world position and rotation; every Awake of it runs before this
    /// returns.
    GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// Destroys at the end of the frame, or after `delaySeconds` of game time.
    void Destroy(GameObject& object, float delaySeconds = 0.f);
    void Destroy(Component& component);

    const std::vector<Transform*>& roots() const { return roots_; }
    /// An active object by name, or by a path of names from a root ("HUD/CashText").
    GameObject* Find(std::string_view nameOrPath) const;
    /// Any object by name, active or not.
    GameObject* FindAny(std::string_view objectName) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Visible(*c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Visible(*c, includeInactive)) out.push_back(t);
        return out;
    }
    std::size_t ObjectCount() const;

    /// Objects created between Begin and End wake together at End (batches nest).
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Called by the engine, in frame order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestroyed();
    /// Destroys every object now (scene unload).
    void Clear();

private:
    friend class GameObject;
    friend class Component;
    /// Whether a pass calls `c` this frame: started, enabled on an active object, not being destroyed.
    static bool Runs(const Component& c);
    friend class SceneManager;
    friend class Transform;
    static bool Visible(const Component& c, bool includeInactive) {
        return !c.destroying() && !c.gameObject().destroying() &&
               (includeInactive || c.gameObject().activeInHierarchy());
    }
    void OnComponentAttached(Component& c);
    /// The object became active in the hierarchy: Awake what has not woken, then OnEnable, then queue Start.
    void WakeSubtree(GameObject& root);
    void SleepSubtree(GameObject& root);
    void Enable(Component& c);
    void Disable(Component& c);
    void Awaken(Component& c);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void Compact();
    void MoveToScene(GameObject& root, Scene& target);
    void RemoveRoot(Transform& t);
    /// Drops a component from every list the scene walks.
    void Forget(Component* c);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;    // creation order; the order of Update
    std::vector<Component*> updaters_;      // the ones with an Update of their own, in the same order
    std::vector<Component*> lateUpdaters_;  // the ones with a LateUpdate of their own
    std::vector<Component*> startQueue_;
    std::vector<Component*> awakeQueue_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    struct Delayed {
        Ref<GameObject> object;
        double due;
    };
    std::vector<Delayed> delayedDestroy_;
    int batchDepth_ = 0;
    bool needsCompact_ = false;
    bool clearing_ = false;
};

}  // namespace bh
