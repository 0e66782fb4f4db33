#pragma once

#include <mutex>
#include <string>
#include <utility>

namespace kitbay {

// A text that is worked out until it is known, and kept from then on. Serves any thread.
class CachedText {
public:
    // `compute` answers an empty text while it does not know. It runs outside the lock, since it
    // may call into other libraries; of two racing answers the first holds.
    template <class Compute>
    std::wstring Get(Compute compute) {
        std::unique_lock lock(mutex_);
        if (text_.empty()) {
            lock.unlock();
            std::wstring computed = compute();
            lock.lock();
            if (text_.empty()) {
                text_ = std::move(computed);
            }
        }
        return text_;
    }

private:
    std::mutex mutex_;
    std::wstring text_;
};

}  // namespace kitbay
