#pragma once
// The lifetime guard: a token that dies with its owner. Timers and completions bound to it
// do nothing once the owner is gone, so a late answer never reaches freed memory. An owner
// keeps one as its last member, so the token dies before anything the callbacks use.
//
//   runtime.timerPerformWithDelay(10, lifetime_.bind([this](const plat::TimerEvent&) { ... }));
//   http.request(..., lifetime_.bind([this](const plat::HttpResult& r) { ... }));
#include <memory>
#include <utility>

namespace vq {

class Lifetime {
public:
    Lifetime() = default;
    // A copy of an owner is a new owner: it gets a token of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    // fn, to run only while the owner lives; the arguments pass through.
    template <class Fn>
    auto bind(Fn fn) const {
        return [alive = std::weak_ptr<const char>(token_), fn = std::move(fn)](auto&&... args) {
            if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Whether something bound to this guard would still run (for listeners kept by
    // others, tests and checks).
    std::weak_ptr<const char> token() const { return token_; }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

}  // namespace vq
