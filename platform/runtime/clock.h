#pragma once
// A millisecond clock. The backend gives the Runtime a real one; a Runtime built
// without one runs on virtual time that only step()/advance() move.

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary origin; never decreases.
    virtual double now() const = 0;
};

// Monotonic wall time, counted from construction.
class SteadyClock final : public Clock {
public:
    SteadyClock();
    double now() const override;
    // Moves the clock on by ms at once: time nobody waits for in real time.
    void skipAhead(double ms);

private:
    long long originNs_;
};

}  // namespace plat
