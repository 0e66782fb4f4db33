#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace win {

// Holds a static object that is never destroyed, because a worker thread may still be using it
// while the process exits.
template <class T>
class Immortal {
public:
    template <class... Args>
    explicit Immortal(Args&&... args) : object_(::new (storage_) T(std::forward<Args>(args)...)) {}
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }

private:
    alignas(T) std::byte storage_[sizeof(T)];
    T* object_;
};

}  // namespace win
