#pragma once
// The base of everything that lives in a scene and can be destroyed while others still point at it, and the
// weak reference `Ref<T>` that reads null once its target is gone.
#include <memory>
#include <type_traits>

namespace bh {

class Object;

/// Shared between an object and every Ref to it; the object clears `target` when it dies.
struct LifeToken {
    Object* target = nullptr;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { token_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    /// True once Destroy has been asked for; the object still exists until the end of the frame.
    bool destroying() const { return destroying_; }

protected:
    friend class Scene;
    bool destroying_ = false;

private:
    std::shared_ptr<LifeToken> token_;
};

/// A weak reference to a scene object or component: reads null once the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->lifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null when there is none or it has been destroyed.
    T* get() const { return (token_ && token_->target) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace bh
