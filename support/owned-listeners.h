#pragma once
// Listeners kept for owners that may go first: a screen that listens for a record's arrival
// and is removed before it comes is simply forgotten, never called.
#include <functional>
#include <memory>
#include <vector>

#include "support/lifetime.h"

namespace vq {

class OwnedListeners {
public:
    // fn is called on each tell(), for as long as `owner` lives.
    void add(const Lifetime& owner, std::function<void()> fn) {
        forgetGone();
        listeners_.push_back({owner.token(), std::move(fn)});
    }

    void tell() {
        forgetGone();
        // A listener may add others or end its owner (and so another listener): call a
        // copy, each only while its owner still lives.
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now)
            if (!l.alive.expired()) l.fn();
    }

private:
    struct Listener {
        std::weak_ptr<const char> alive;
        std::function<void()> fn;
    };
    void forgetGone() {
        std::erase_if(listeners_, [](const Listener& l) { return l.alive.expired(); });
    }
    std::vector<Listener> listeners_;
};

}  // namespace vq
