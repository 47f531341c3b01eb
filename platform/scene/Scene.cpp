/*
 * Runs the life of a scene's objects and components, from creation through waking, starting and
 * per-frame updates to destruction. The scene owns its objects through objects_, while the
 * component lists hold raw pointers into them. Hooks may change the scene while a list is being
 * walked, so removed entries are overwritten with null, the awake, start and destroy queues are
 * swapped out before they are walked, and Compact closes the gaps once ProcessDestroyed has
 * finished. Flags on the component, such as awoken_, onEnabled_ and started_, decide which hooks
 * are still owed.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <unordered_set>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace bh {
namespace {
// Lists a parent before its descendants, depth first: A with children B and C, and D under B,
// gives A, B, D, C. DestroyNow walks the result backwards and relies on this order.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) CollectSubtree(c->gameObject(), out);
}
// With no current engine this does nothing, so the teardown paths need no check of their own.
void ForgetRoutines(Component& c) {
    if (Engine* e = Engine::Current()) e->routines().ForgetOwner(c);
}
void StopRoutines(Component& c) {
    if (Engine* e = Engine::Current()) e->routines().StopAll(c);
}
}  // namespace

Scene::Scene(std::string sceneName, int buildIndex) : name_(std::move(sceneName)), buildIndex_(buildIndex) {}

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& o = *objects_.back();
    roots_.push_back(&o.transform());
    if (parent) {
        o.transform().SetParent(parent, false);
        // A new object under an inactive parent is itself inactive in the hierarchy.
        o.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    return o;
}

// The batch holds back every Awake until prefab.build has filled the object and its placement is
// set. Inside an outer batch the waking waits for the outermost EndBatch.
GameObject& Scene::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    BeginBatch();
    GameObject& root = CreateObject(prefab.name, parent);
    root.transform().position(position);
    root.transform().rotation(rotation);
    if (prefab.build) prefab.build(root);
    EndBatch();
    return root;
}

void Scene::OnComponentAttached(Component& c) {
    components_.push_back(&c);
    // Both pass lists take every component at first; RunPass later drops those without the hook.
    updaters_.push_back(&c);
    lateUpdaters_.push_back(&c);
    if (batchDepth_ > 0) {
        awakeQueue_.push_back(&c);
        return;
    }
    if (!c.owner_->activeInHierarchy()) return;  // wakes when its object is first shown
    Awaken(c);
    // Awake may have disabled or destroyed the component or hidden its object, so all three are
    // checked again.
    if (c.enabled_ && !c.destroying() && c.owner_->activeInHierarchy()) Enable(c);
}

void Scene::EndBatch() {
    // Only the outermost call goes on: with two batches open the first End takes the depth from 2
    // to 1 and returns, the second reaches 0. An End without a Begin is ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Component*> batch;
    // An Awake below may open a batch of its own, which then fills the emptied member queue and
    // not the vector being walked.
    batch.swap(awakeQueue_);
    // Every Awake of the batch before any OnEnable, so each can find the others' instances.
    for (Component* c : batch)
        if (c && !c->awoken_ && !c->destroying() && c->owner_->activeInHierarchy()) Awaken(*c);
    // A component queued twice is enabled once, because onEnabled_ is already set the second time.
    // One on an inactive object is dropped here and picked up by WakeSubtree later.
    for (Component* c : batch)
        if (c && c->enabled_ && !c->onEnabled_ && !c->destroying() && c->owner_->activeInHierarchy())
            Enable(*c);
}

void Scene::Awaken(Component& c) {
    c.awoken_ = true;
    c.Awake();
}

// Start is queued at most once at a time and never again after it has run, so hiding and showing
// an object repeats OnEnable but not Start. The flag is set before the hook, so a nested call
// returns at once.
void Scene::Enable(Component& c) {
    if (c.onEnabled_) return;
    c.onEnabled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

// OnDisable runs only to match an earlier OnEnable; a component that was never enabled gets
// neither.
void Scene::Disable(Component& c) {
    if (!c.onEnabled_) return;
    c.onEnabled_ = false;
    c.OnDisable();
}

// Descends only through children that are active themselves; below one switched off by its own
// flag nothing wakes. Objects and components are gathered before the first hook runs, because a
// hook may change the tree.
void Scene::WakeSubtree(GameObject& root) {
    std::vector<GameObject*> woke;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        o.activeInHierarchy_ = true;
        woke.push_back(&o);
        for (Transform* t : o.transform().children())
            if (t->gameObject().activeSelf()) collect(t->gameObject());
    };
    collect(root);
    std::vector<Component*> comps;
    for (GameObject* o : woke)
        for (auto& c : o->components_) comps.push_back(c.get());
    if (batchDepth_ > 0) {
        awakeQueue_.insert(awakeQueue_.end(), comps.begin(), comps.end());
        return;
    }
    for (Component* c : comps)
        if (!c->awoken_ && !c->destroying() && c->owner_->activeInHierarchy()) Awaken(*c);
    for (Component* c : comps)
        if (c->enabled_ && !c->destroying() && c->owner_->activeInHierarchy()) Enable(*c);
}

void Scene::SleepSubtree(GameObject& root) {
    std::vector<GameObject*> slept;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        // Relies on nothing being active below an inactive object, so the whole branch can be
        // skipped.
        if (!o.activeInHierarchy_) return;
        o.activeInHierarchy_ = false;
        slept.push_back(&o);
        for (Transform* t : o.transform().children()) collect(t->gameObject());
    };
    collect(root);
    for (GameObject* o : slept)
        for (auto& c : o->components_) {
            Disable(*c);
            // Runs also for components that were already disabled, for which Disable does nothing.
            StopRoutines(*c);
        }
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (object.destroying()) return;
    if (delaySeconds > 0.f) {
        // The object stays fully alive until it is due. At time 10 a delay of 2.5 gives 12.5,
        // which takes 5 real seconds at a time scale of 0.5 and is never reached at 0.
        delayedDestroy_.push_back(
            {Ref<GameObject>(object), Time::time() + static_cast<double>(delaySeconds)});
        return;
    }
    std::vector<GameObject*> sub;
    CollectSubtree(object, sub);
    // The whole subtree is marked at once, so searches and update passes skip it from now on, but
    // only its top is queued.
    for (GameObject* o : sub) o->destroying_ = true;
    pendingDestroy_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroying()) return;
    component.destroying_ = true;
    pendingComponentDestroy_.emplace_back(component);
}

// The erase at the end frees the component, so its hooks, its routines and the scene's pointers to
// it must be dealt with first, and `c` must not be used afterwards.
void Scene::DestroyComponentNow(Component& c) {
    Disable(c);
    if (c.awoken_) c.OnDestroy();
    ForgetRoutines(c);
    Forget(&c);
    needsCompact_ = true;
    GameObject& owner = *c.owner_;
    ++owner.componentsVersion_;
    auto& list = owner.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }),
               list.end());
}

void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> sub;
    CollectSubtree(object, sub);
    // Marks again, since children may have been added after Destroy marked the subtree.
    for (GameObject* o : sub) o->destroying_ = true;
    // First every OnDisable, then every OnDestroy, then the memory: each hook still sees the whole subtree.
    for (GameObject* o : sub)
        for (auto& c : o->components_) Disable(*c);
    for (GameObject* o : sub)
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
    for (GameObject* o : sub)
        for (auto& c : o->components_) {
            ForgetRoutines(*c);
            Component* raw = c.get();
            Forget(raw);
        }
    object.transform().DetachFromParent();
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        GameObject* o = *it;
        for (auto& slot : objects_)
            if (slot.get() == o) {
                // The slot stays as null, so positions in objects_ hold until Compact.
                slot.reset();
                break;
            }
    }
    needsCompact_ = true;
}

void Scene::ProcessDestroyed() {
    const double now = Time::time();
    // The small margin absorbs rounding in the summed frame times: something due at 12.5 already
    // goes at 12.49999995. Destroy without a delay adds nothing to this list, so the loop stays
    // valid, and the object is destroyed in the loop below.
    for (auto& d : delayedDestroy_)
        if (d.object && now + 1e-7 >= d.due) {
            Destroy(*d.object.get());
            d.object.reset();
        }
    delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                         [](const Delayed& d) { return !d.object; }),
                          delayedDestroy_.end());
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Ref<Component>> comps;
        // Hooks that destroy more append to the emptied member list, which the next round takes. A
        // Ref whose target went earlier in the round yields null and is skipped.
        comps.swap(pendingComponentDestroy_);
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(*c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(pendingDestroy_);
        for (auto& r : objs)
            if (GameObject* o = r.get()) DestroyNow(*o);
    }
    Compact();
}

// Shifts positions, so it must not run while any of these lists is being walked. awakeQueue_ keeps
// its nulls, which EndBatch skips.
void Scene::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), nullptr), updaters_.end());
    lateUpdaters_.erase(std::remove(lateUpdaters_.begin(), lateUpdaters_.end(), nullptr),
                        lateUpdaters_.end());
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), nullptr), startQueue_.end());
}

void Scene::Clear() {
    // A hook that calls Clear again returns here.
    if (clearing_) return;
    clearing_ = true;
    std::vector<GameObject*> all;
    for (Transform* r : std::vector<Transform*>(roots_)) CollectSubtree(r->gameObject(), all);
    for (GameObject* o : all) o->destroying_ = true;
    for (GameObject* o : all)
        for (auto& c : o->components_) Disable(*c);
    for (GameObject* o : all)
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
    for (GameObject* o : all)
        for (auto& c : o->components_) ForgetRoutines(*c);
    // These lists point into the objects, so they are emptied before the objects are freed.
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    startQueue_.clear();
    awakeQueue_.clear();
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
    delayedDestroy_.clear();
    roots_.clear();
    // Children go before their parents so no destructor sees a dangling child.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->reset();
    objects_.clear();
    clearing_ = false;
}

void Scene::RunStarts() {
    std::vector<Component*> queue;
    // A component enabled during a Start lands in the fresh queue and starts on the next call.
    queue.swap(startQueue_);
    for (Component*& c : queue) {
        if (!c) continue;
        // Cleared before the checks, so a component skipped for being disabled can be queued again
        // by its next Enable.
        c->startQueued_ = false;
        if (c->started_ || c->destroying() || c->owner_->destroying() || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

namespace {
/// Classes that turned out to have no hook of their own for a pass. Whether a class overrides a hook is a
/// property of the class, so once one instance has shown it, its other instances leave the pass too, also
/// those that have not run yet (on inactive objects, never started) and would otherwise stay in the list.
/// Keyed by the class's type_info object, whose address is cheap to hash (the class name is not); a class
/// with two such objects is only learnt a little later.
using QuietTypes = std::unordered_set<const std::type_info*>;

/// Runs one pass over `list`; components that turn out to have no hook of their own leave the list
/// afterwards. The set only grows, so a component found outside it need not be looked up again until it has
/// grown (`seen` keeps the size it had then).
template <class Runs, class Call, class Skip, class Seen>
void RunPass(std::vector<Component*>& list, QuietTypes& quiet, Runs runs, Call call, Skip skip, Seen seen) {
    // The count is fixed and access is by index, because a call may attach components, which grows
    // the list and can move its storage. Newcomers wait for a later pass.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; c && runs(*c)) call(*c);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](Component* c) {
                                  // Nulls are left for Compact.
                                  if (!c) return false;
                                  if (skip(*c)) {
                                      quiet.insert(&typeid(*c));
                                      return true;
                                  }
                                  if (quiet.empty()) return false;
                                  std::uint32_t& known = seen(*c);
                                  const auto size = static_cast<std::uint32_t>(quiet.size());
                                  // A running component is judged by its own flag, so only idle
                                  // ones cost a lookup, once per growth of the set: with 3 seen
                                  // and 3 in the set it returns here, and at 4 it is looked up and
                                  // 4 is stored.
                                  if (known == size || runs(*c)) return false;
                                  if (quiet.count(&typeid(*c)) > 0) return true;
                                  known = size;
                                  return false;
                              }),
               list.end());
}
// Shared by all scenes. The two sets are separate because a class may have one hook without the
// other.
QuietTypes quietUpdate;
QuietTypes quietLateUpdate;
}  // namespace

bool Scene::Runs(const Component& c) {
    return c.started_ && c.onEnabled_ && !c.destroying_ && !c.owner_->destroying_;
}

void Scene::RunUpdates() {
    RunPass(
        updaters_, quietUpdate, [](const Component& c) { return Runs(c); }, [](Component& c) { c.Update(); },
        [](const Component& c) { return c.noUpdate_; },
        [](Component& c) -> std::uint32_t& { return c.quietSeen_[0]; });
}

void Scene::RunLateUpdates() {
    RunPass(
        lateUpdaters_, quietLateUpdate, [](const Component& c) { return Runs(c); },
        [](Component& c) { c.LateUpdate(); }, [](const Component& c) { return c.noLateUpdate_; },
        [](Component& c) -> std::uint32_t& { return c.quietSeen_[1]; });
}

// Overwrites and does not erase, so a walk in progress keeps its place. Callers set needsCompact_
// themselves.
void Scene::Forget(Component* c) {
    for (auto* list : {&components_, &updaters_, &lateUpdaters_, &startQueue_, &awakeQueue_})
        std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o && o->name == nameOrPath && o->activeInHierarchy() && !o->destroying()) return o.get();
        return nullptr;
    }
    // "HUD/Top/CashText" splits into the root name "HUD" and the path "Top/CashText". Roots may
    // share a name, so a failed path moves on to the next match.
    const std::string_view first = nameOrPath.substr(0, slash);
    for (Transform* r : roots_) {
        if (r->gameObject().name != first) continue;
        Transform* t = r->Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy() && !t->gameObject().destroying())
            return &t->gameObject();
    }
    return nullptr;
}

// The whole string is compared as a name; a slash has no meaning here.
GameObject* Scene::FindAny(std::string_view objectName) const {
    for (const auto& o : objects_)
        if (o && o->name == objectName && !o->destroying()) return o.get();
    return nullptr;
}

// Counts inactive objects too, and drops as soon as Destroy marks an object, before it is freed.
std::size_t Scene::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && !o->destroying(); }));
}

void Scene::RemoveRoot(Transform& t) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &t), roots_.end());
}

// Hands over ownership without running any Awake, OnEnable or OnDisable itself. The object first
// becomes a root, keeping its world placement, so no parent is left behind in this scene.
void Scene::MoveToScene(GameObject& root, Scene& target) {
    if (&target == this) return;
    root.transform().SetParent(nullptr, true);
    std::vector<GameObject*> sub;
    CollectSubtree(root, sub);
    RemoveRoot(root.transform());
    target.roots_.push_back(&root.transform());
    for (GameObject* o : sub) {
        for (auto& slot : objects_)
            if (slot.get() == o) {
                target.objects_.push_back(std::move(slot));
                break;
            }
        o->scene_ = &target;
        for (auto& c : o->components_) {
            Component* raw = c.get();
            std::replace(components_.begin(), components_.end(), raw, static_cast<Component*>(nullptr));
            std::replace(updaters_.begin(), updaters_.end(), raw, static_cast<Component*>(nullptr));
            std::replace(lateUpdaters_.begin(), lateUpdaters_.end(), raw, static_cast<Component*>(nullptr));
            target.components_.push_back(raw);
            // A component already dropped from a pass is listed again here, and the target's next
            // pass removes it.
            target.updaters_.push_back(raw);
            target.lateUpdaters_.push_back(raw);
            // A Start still owed must move along: startQueued_ stays set, so Enable would not
            // queue it again.
            auto q = std::find(startQueue_.begin(), startQueue_.end(), raw);
            if (q != startQueue_.end()) {
                *q = nullptr;
                target.startQueue_.push_back(raw);
            }
        }
    }
    needsCompact_ = true;  // compacted at the end of the frame, never under a walk of the lists
}

}  // namespace bh
