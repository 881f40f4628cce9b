#pragma once
// When a drag down past a list's top asks for a refresh: the content lies farther than
// the list's distance below its rest position, and the top limit is reported (the finger
// let go out there). Every list that refreshes on a pull asks this one piece.
#include "platform/widget/scroll-event.h"

namespace vq {

class PullToRefresh {
public:
    // Where the distance is measured: only when the top limit is reported, or on every
    // move of the finger, so that a pull once far enough stays armed until it is let go.
    enum class Arms { AtLimit, WhileDragging };
    enum class Step { None, Armed, Refresh };

    explicit PullToRefresh(double distance, Arms arms = Arms::AtLimit)
        : distance_(distance), arms_(arms) {}

    // `pulled`: how far the content lies below its rest position now. Armed comes with
    // every move far enough; Refresh once per pull.
    Step onScroll(const plat::ScrollEvent& event, double pulled) {
        if (arms_ == Arms::WhileDragging && event.phase == "moved" && pulled > distance_) {
            armed_ = true;
            return Step::Armed;
        }
        if (!event.limitReached || event.direction != "down") return Step::None;
        if (arms_ == Arms::AtLimit) armed_ = pulled > distance_;
        if (!armed_) return Step::None;
        armed_ = false;
        return Step::Refresh;
    }

    bool armed() const { return armed_; }
    double distance() const { return distance_; }

private:
    double distance_;
    Arms arms_;
    bool armed_ = false;
};

}  // namespace vq
