#pragma once
// Position, rotation and scale of an object, local to its parent, and the parent/children tree of a scene.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace bh {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void localPosition(Vec3 p) {
        localPosition_ = p;
        MarkDirty();
    }
    Quat localRotation() const { return localRotation_; }
    void localRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        MarkDirty();
    }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void localEulerAngles(Vec3 degrees) { localRotation(QuatFromEuler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void localScale(Vec3 s) {
        localScale_ = s;
        MarkDirty();
    }

    // World values.
    Vec3 position() const;
    void position(Vec3 p);
    Quat rotation() const;
    void rotation(Quat q);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void eulerAngles(Vec3 degrees) { rotation(QuatFromEuler(degrees)); }
    /// The scale in world space, ignoring any skew a rotated parent adds.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

    void Translate(Vec3 worldDelta) { position(position() + worldDelta); }
    /// Turns by Euler angles about the object's own axes.
    void Rotate(Vec3 degrees) { localRotation(localRotation_ * QuatFromEuler(degrees)); }
    /// Turns so forward points at `target`.
    void LookAt(Vec3 target, Vec3 worldUp = kUp);
    void SetPositionAndRotation(Vec3 p, Quat q) {
        position(p);
        rotation(q);
    }

    // The tree.
    Transform* parent() const { return parent_; }
    /// Moves under `newParent` (null: to the scene root). With `worldPositionStays` the world position,
    /// rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblingsSize()) - 1); }
    /// A descendant by a path of names separated by '/', such as "Panel/Title"; null when there is none.
    Transform* Find(std::string_view path) const;

    /// Grows whenever this transform's world placement changes (its own or a parent's move), so a system that
    /// mirrors transforms (physics) can skip the ones that stayed put.
    std::uint64_t worldVersion() const {
        Refresh();
        return worldVersion_;
    }

private:
    friend class Scene;
    friend class GameObject;
    std::size_t siblingsSize() const;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};

    // The world placement, computed when first read after a change. A dirty transform has only dirty
    // descendants, so marking stops at the first one already marked.
    void MarkDirty();
    /// Marks this subtree dirty even when this node already is (its parent changed).
    void MarkDirtyForced();
    void Refresh() const;
    mutable bool dirty_ = true;
    mutable Mat4 world_{1.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 lossyScale_{1.f};
    mutable std::uint64_t worldVersion_ = 0;
};

}  // namespace bh
