/*
 * Keeps each node's local values as the source and derives its world matrix, rotation and scale on
 * demand. MarkDirty flags a node and its descendants, and the next world read goes through
 * Refresh, which brings the parents up to date first. A clean node therefore has clean ancestors,
 * which lets both walks stop early. World setters convert into the parent's space, and SetParent
 * keeps the child lists and the scene's root list in step.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bh {

// Clears the flag so that MarkDirty cannot return early and visits the direct children even when
// this node was already dirty.
void Transform::MarkDirtyForced() {
    dirty_ = false;
    MarkDirty();
}

void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    const Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.f), localScale_);
    if (parent_) {
        parent_->Refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // Multiplied per axis, so it ignores the shear that a rotation under an uneven parent
        // scale produces.
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    ++worldVersion_;
    dirty_ = false;
}

Mat4 Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    Refresh();
    return Vec3(world_[3]);
}

// Below an unrotated parent at x = 10 with scale 2, world x = 14 is stored as (14 - 10) / 2 = 2.
void Transform::position(Vec3 p) {
    localPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.f)) : p);
}

Quat Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::rotation(Quat q) {
    q = glm::normalize(q);
    localRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

Vec3 Transform::lossyScale() const {
    Refresh();
    return lossyScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.f)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.f));
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) { rotation(LookRotation(target - position(), worldUp)); }

// Leaves the node in no list, so the caller must link it again or free it.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else {
        owner_->scene().RemoveRoot(*this);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    if (newParent && &newParent->gameObject().scene() != &owner_->scene()) return;
    // Read before the links change, since these values depend on the old parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        owner_->scene().roots_.push_back(this);
    if (worldPositionStays) {
        position(wp);
        rotation(wr);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // World scale 6 under parent scale 2 becomes 3; a parent axis of 0 keeps the world value
        // instead of dividing by zero.
        localScale_ = Vec3(ps.x != 0.f ? ws.x / ps.x : ws.x, ps.y != 0.f ? ws.y / ps.y : ws.y,
                           ps.z != 0.f ? ws.z / ps.z : ws.z);
    }
    // Needed in both modes: the scale above is written without a mark, and kept local values give
    // new world values under the new parent.
    MarkDirtyForced();
    owner_->RefreshActiveInHierarchy();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

std::size_t Transform::siblingsSize() const {
    return parent_ ? parent_->children_.size() : owner_->scene().roots().size();
}

int Transform::GetSiblingIndex() const {
    const auto& sib = parent_ ? parent_->children_ : owner_->scene().roots();
    auto it = std::find(sib.begin(), sib.end(), this);
    return it == sib.end() ? -1 : static_cast<int>(it - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& sib = parent_ ? parent_->children_ : owner_->scene().roots_;
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    sib.erase(it);
    // Clamped after the erase: with 3 siblings, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// An empty path gives this node. Each level takes the first child with the name, active or not,
// and does not go back to try a later one of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace bh
