#pragma once
// Safe references between scene objects. Every object and component owns a life token;
// a Handle keeps the token alive and reads as missing once its target is destroyed, so a
// component can hold a reference to anything without ever following a dangling pointer.

#include <memory>

namespace gw {

struct LifeToken {
    bool alive = true;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target), token_(target ? target->lifeToken() : nullptr) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Set to a target that has gone since; a null handle never had one.
    bool expired() const { return token_ && !token_->alive; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Handle(); }

  private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace gw
