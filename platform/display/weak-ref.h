#pragma once
// A non-owning handle to a display object that turns null once the object is removed.
// Asynchronous completions hold one instead of a raw pointer.
#include <memory>

namespace plat {

class DisplayObject;

// Shared between an object and its WeakRefs; `object` is cleared on removal.
struct LifeToken {
    DisplayObject* object = nullptr;
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(T* obj) : life_(obj ? obj->lifeToken() : nullptr) {}

    T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(); }

private:
    std::shared_ptr<const LifeToken> life_;
};

}  // namespace plat
