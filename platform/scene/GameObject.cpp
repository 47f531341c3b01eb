/*
 * Keeps an object's own active flag apart from its effective state, and hands new components and
 * changes of effective state to the scene.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace bh {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Taken before the move below, which leaves `component` null.
    Component& c = *component;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    scene_->OnComponentAttached(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform_.parent();
    // Trusts the parent's cached flag, so a parent must be up to date first; shown under a hidden
    // parent gives true && false, still inactive.
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    if (now)
        scene_->WakeSubtree(*this);
    else
        scene_->SleepSubtree(*this);
}

}  // namespace bh
