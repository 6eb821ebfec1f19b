#pragma once
// Lifetime tracking for scene objects and components, and references that turn null when
// their target dies. A timed sequence or subscriber holding a Ref can never touch a
// destroyed object: get() answers nullptr from the moment the target is destroyed.

#include <memory>
#include <string_view>

namespace engine {

struct Lifetime {
    bool alive = true;
};

// Base of everything a Ref may point at.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    bool alive() const { return life_->alive; }
    // How the log names this object when it is a message's context; empty for none.
    virtual std::string_view contextName() const { return {}; }

protected:
    // Marks the object dead ahead of its deletion (deferred destruction).
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->lifetime() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace engine
