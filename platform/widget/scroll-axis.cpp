/*
 * Moves one scroll position through a small set of modes: a drag follows the pointer, its release
 * turns into a spring, momentum or rest, and scrollTo starts a timed move. The moving modes keep a
 * start time and start state, and step() works the position out from the time elapsed, so uneven
 * frames do not bend the path. Callers must take their times from one clock.
 */
#include "platform/widget/scroll-axis.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
// About 0.002, so a glide covers v / kDecay in all: a release at 1 unit/ms travels about 500
// units.
const double kDecay = -std::log(ScrollAxis::kDecelerationPerMs);  // per ms

double outQuad(double t) {
    return t * (2 - t);
}
}  // namespace

void ScrollAxis::setRange(double minPos, double maxPos) {
    max_ = maxPos;
    // Content of 200 in a view of 480 would ask for a min of 280 above a max of 0; min becomes 0,
    // which leaves one rest position.
    min_ = std::min(minPos, maxPos);
}

void ScrollAxis::setPosition(double pos) {
    pos_ = pos;
    stop();
}

void ScrollAxis::stop() {
    mode_ = Mode::Idle;
    samples_.clear();
}

ScrollAxis::End ScrollAxis::overscrolledEnd() const {
    if (pos_ > max_) return End::Top;
    if (pos_ < min_) return End::Bottom;
    return End::None;
}

void ScrollAxis::beginDrag(double now, double pointer) {
    mode_ = Mode::Dragging;
    // Grabbing content that sits past an end must not make it jump: undo the resistance.
    double unresisted = pos_;
    // With max 0, a position of 20 maps back to 40, which dragTo halves to 20 again while the
    // pointer has not moved.
    if (pos_ > max_) unresisted = max_ + (pos_ - max_) / kOverscrollResistance;
    if (pos_ < min_) unresisted = min_ - (min_ - pos_) / kOverscrollResistance;
    dragOrigin_ = unresisted;
    pointerOrigin_ = pointer;
    samples_.clear();
    samples_.push_back({now, pointer});
}

void ScrollAxis::dragTo(double now, double pointer) {
    if (mode_ != Mode::Dragging) return;
    const double raw = dragOrigin_ + (pointer - pointerOrigin_);
    if (raw > max_) {
        pos_ = max_ + (raw - max_) * kOverscrollResistance;
    } else if (raw < min_) {
        pos_ = min_ - (min_ - raw) * kOverscrollResistance;
    } else {
        pos_ = raw;
    }
    samples_.push_back({now, pointer});
    // Two samples stay however old they are, because a speed needs a pair.
    while (samples_.size() > 2 && samples_.front().time < now - kVelocityWindowMs)
        samples_.pop_front();
}

double ScrollAxis::releaseVelocity(double now) const {
    // A finger that rested before lifting throws nothing.
    if (samples_.size() < 2 || samples_.back().time < now - kVelocityWindowMs / 2) return 0;
    const Sample& a = samples_.front();
    const Sample& b = samples_.back();
    const double dt = b.time - a.time;
    if (dt <= 0) return 0;
    return std::clamp((b.pointer - a.pointer) / dt, -kMaxSpeed, kMaxSpeed);
}

ScrollAxis::End ScrollAxis::release(double now) {
    if (mode_ != Mode::Dragging) return End::None;
    const double v = releaseVelocity(now);
    samples_.clear();
    const End past = overscrolledEnd();
    // Being past an end outranks the finger's speed: the spring starts from rest.
    if (past != End::None) {
        startSpring(now, 0);
        springEnd_ = past;
        return past;
    }
    if (std::abs(v) < kMinSpeed) {
        mode_ = Mode::Idle;
        return End::None;
    }
    mode_ = Mode::Momentum;
    t0_ = now;
    p0_ = pos_;
    v0_ = v;
    return End::None;
}

void ScrollAxis::startSpring(double now, double velocity) {
    mode_ = Mode::Spring;
    springEnd_ = overscrolledEnd();
    if (springEnd_ == End::None) springEnd_ = velocity > 0 ? End::Top : End::Bottom;
    t0_ = now;
    // For a spring p0_ is the distance from the end; momentum and timed scrolls keep a position in
    // it.
    p0_ = pos_ - endPos(springEnd_);
    v0_ = velocity;
}

void ScrollAxis::scrollTo(double target, double now, double durationMs) {
    samples_.clear();
    // A jump leaves the axis idle, so step() does not report it as finished; the caller has to
    // complete it.
    if (durationMs <= 0) {
        pos_ = target;
        mode_ = Mode::Idle;
        return;
    }
    mode_ = Mode::Timed;
    t0_ = now;
    p0_ = pos_;
    target_ = target;
    duration_ = durationMs;
}

ScrollAxis::StepResult ScrollAxis::step(double now) {
    StepResult out;
    // A frame stamped before the motion began counts as its start.
    const double t = std::max(0.0, now - t0_);
    switch (mode_) {
        case Mode::Idle:
        case Mode::Dragging:
            break;
        case Mode::Timed: {
            const double k = std::min(1.0, t / duration_);
            pos_ = p0_ + (target_ - p0_) * outQuad(k);
            if (k >= 1) {
                mode_ = Mode::Idle;
                out.finished = true;
            }
            break;
        }
        case Mode::Momentum: {
            const double decay = std::exp(-kDecay * t);
            const double v = v0_ * decay;
            // The integral of the decaying speed: from 1 unit/ms, about 250 units after 346 ms,
            // when the speed has halved.
            double p = p0_ + v0_ * (1 - decay) / kDecay;
            const bool slow = std::abs(v) < kMinSpeed;
            if (slow) p = p0_ + v0_ / kDecay;  // the rest of the glide, under one unit
            if (p > max_ || p < min_) {
                // Ran into an end: the spring takes the remaining speed and brings it back.
                const End hit = p > max_ ? End::Top : End::Bottom;
                pos_ = endPos(hit);
                startSpring(now, v);
                springEnd_ = hit;
                out.reached = hit;
                break;
            }
            pos_ = p;
            if (slow) {
                mode_ = Mode::Idle;
                out.finished = true;
            }
            break;
        }
        case Mode::Spring: {
            // Critically damped: x(t) = (x0 + (v0 + w x0) t) e^(-w t).
            const double w = kSpringOmega;
            const double x = (p0_ + (v0_ + w * p0_) * t) * std::exp(-w * t);
            pos_ = endPos(springEnd_) + x;
            // A spring that starts on the end has x = 0 at t = 0 and would finish at once; waiting
            // 1 / w, 50 ms, lets it swing out first.
            if (t > 1 / w && std::abs(x) < 0.25) {
                pos_ = endPos(springEnd_);
                mode_ = Mode::Idle;
                out.finished = true;
            }
            break;
        }
    }
    return out;
}

}  // namespace plat
