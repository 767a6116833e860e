#pragma once
// Identity and lifetime shared by scene objects and components, and the weak reference
// `Ref<T>` through which game code holds them.
//
// Destruction is deferred to the end of the frame: until then the object still answers;
// from then on every Ref to it reads as empty. A Ref never dangles: dereferencing an empty
// one (-> or *) stops the program with a message naming the type, in every build; test
// it first (if (ref), get()) where the target may have gone.

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {
struct Lifetime {
    bool alive = true;
};
// `was_set`: the Ref once pointed at something (now destroyed) rather than at nothing.
[[noreturn]] void empty_ref_dereferenced(const std::type_info& type, bool was_set);
} // namespace detail

class Object {
public:
    Object() : lifetime_(std::make_shared<detail::Lifetime>()) {}
    virtual ~Object() { lifetime_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once its destruction has begun (after the delay, if one was given); it still
    // answers until the end of the frame, then it is freed.
    bool destroy_pending() const { return destroy_pending_; }
    const std::shared_ptr<detail::Lifetime>& lifetime() const { return lifetime_; }

protected:
    friend class Engine;
    friend class Scene;
    friend class SceneObject;
    bool destroy_pending_ = false;

private:
    std::shared_ptr<detail::Lifetime> lifetime_;
};

// Weak reference to a scene object or component. Empty after the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target)
            life_ = static_cast<const Object*>(target)->lifetime();
        else
            life_.reset();
    }
    // Downcast; empty when the target is not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* live() const {
        T* target = get();
        if (!target) detail::empty_ref_dereferenced(typeid(T), life_ != nullptr);
        return target;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<detail::Lifetime> life_;
};

} // namespace engine
