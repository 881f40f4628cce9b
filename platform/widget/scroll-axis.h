#pragma once
// The motion of one scroll axis: finger drag with resistance past the ends, momentum
// that decays like a phone's, a critically damped spring back to an end, and timed
// scrolls. Positions are the content's offset (its y or x in the view); the rest range
// is [minPos, maxPos], maxPos being the top (or left) end. Times are ms.
#include <deque>

namespace plat {

class ScrollAxis {
public:
    // Past an end the content follows the finger at this fraction of its speed.
    static constexpr double kOverscrollResistance = 0.5;
    // Momentum keeps this fraction of its speed per ms (a phone's "normal" rate).
    static constexpr double kDecelerationPerMs = 0.998;
    // Angular frequency of the spring back to an end, per ms (settles in about 300 ms).
    static constexpr double kSpringOmega = 0.02;
    // Release speeds are measured over this window and capped at kMaxSpeed units/ms.
    static constexpr double kVelocityWindowMs = 100;
    static constexpr double kMaxSpeed = 6;
    // Momentum stops below this speed (units/ms).
    static constexpr double kMinSpeed = 0.005;

    enum class End { None, Top, Bottom };

    double position() const { return pos_; }
    bool isMoving() const { return mode_ != Mode::Idle && mode_ != Mode::Dragging; }
    bool isDragging() const { return mode_ == Mode::Dragging; }
    double minPos() const { return min_; }
    double maxPos() const { return max_; }

    // maxPos is the resting top; minPos is raised to it when the content is shorter.
    void setRange(double minPos, double maxPos);
    // Jumps, stopping any motion.
    void setPosition(double pos);
    void stop();

    void beginDrag(double now, double pointer);
    void dragTo(double now, double pointer);
    // Ends the drag; returns the end the content was pulled past, if any.
    End release(double now);

    // Eases to target over durationMs (0 jumps). Not limited to the rest range: the
    // content stays where it is sent. Returns through step() when done.
    void scrollTo(double target, double now, double durationMs);

    struct StepResult {
        End reached = End::None;  // momentum ran into this end
        bool finished = false;    // a motion came to rest at this step
    };
    StepResult step(double now);

private:
    enum class Mode { Idle, Dragging, Momentum, Spring, Timed };
    struct Sample {
        double time, pointer;
    };

    End overscrolledEnd() const;
    double endPos(End e) const { return e == End::Top ? max_ : min_; }
    void startSpring(double now, double velocity);
    double releaseVelocity(double now) const;

    double pos_ = 0, min_ = 0, max_ = 0;
    Mode mode_ = Mode::Idle;
    // Drag: the unresisted position follows the finger; pos_ is derived from it.
    double dragOrigin_ = 0, pointerOrigin_ = 0;
    std::deque<Sample> samples_;
    // Momentum, spring and timed scroll all run from a start time and state.
    double t0_ = 0, p0_ = 0, v0_ = 0;
    End springEnd_ = End::None;
    double target_ = 0, duration_ = 0;
};

}  // namespace plat
