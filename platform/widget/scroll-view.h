#pragma once
// A clipped view that scrolls a content group by dragging, with momentum and elastic
// ends. Children go into content() (insert() moves an object there). The content's
// position is its offset in the view: y = topPadding when it rests at its top, larger
// when pulled down past it, negative as the user scrolls down the content.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/display/container.h"
#include "platform/platform.h"
#include "platform/runtime/runtime.h"
#include "platform/touch/touch-event.h"
#include "platform/widget/scroll-axis.h"
#include "platform/widget/scroll-view-options.h"

namespace plat {

class Rect;

class ScrollView : public Container {
public:
    // Uses the platform's runtime (frames) and touch (focus).
    ScrollView(Display& display, Platform& platform, ScrollViewOptions options);
    ~ScrollView() override;

    Group& content() { return *content_; }
    // Moves obj into the content (on top, or at index).
    DisplayObject* insert(DisplayObject* obj);
    DisplayObject* insert(std::size_t index, DisplayObject* obj);

    Point getContentPosition() const;
    // Moves the content to an offset over time ms (0 jumps); onComplete runs when it is
    // there, not when another scroll or a drag took over.
    void scrollToPosition(std::optional<double> x, std::optional<double> y, double time = 400,
                          std::function<void()> onComplete = {});
    // "top", "bottom", "left" or "right": the rest position at that end.
    void scrollTo(std::string_view where, double time = 400, std::function<void()> onComplete = {});

    // Scrolls by (dx, dy) units as a wheel or the keyboard asks (dy > 0 goes on down the
    // content; an infinite amount goes to that end): smooth, within the same bounds, and
    // against an end it bounces as a flick does. False when it cannot move that way.
    bool scrollBy(double dx, double dy);
    static constexpr double kWheelMs = 120, kBounceMs = 250, kMaxBounce = 30;

    // A locked view ignores the user's drags; programmatic scrolls still run.
    void setIsLocked(bool locked);
    bool isLocked() const { return locked_; }

    void setScrollHeight(double h);
    void setScrollWidth(double w);
    double contentWidth() const;
    virtual double contentHeight() const;
    double viewWidth() const { return width(); }
    double viewHeight() const { return height(); }
    double topPadding() const { return options_.topPadding; }
    double bottomPadding() const { return options_.bottomPadding; }
    void setTopPadding(double p);

    // A child hands over the touch it is receiving (its holder gets "cancelled"); the
    // content then follows that finger from where it is now.
    void takeFocus(const TouchEvent& event);

    bool isMoving() const { return ax_.isMoving() || ay_.isMoving(); }
    bool isDragging() const { return dragging_; }

    std::function<void(const ScrollEvent&)> listener;

protected:
    // Subclasses see every touch first and pass on the ones they do not keep.
    virtual bool handleTouch(const TouchEvent& event);
    void beginDrag(const TouchEvent& event);
    void dragTo(const TouchEvent& event);
    void endDrag(const TouchEvent& event);
    // Called after the content moved or the scrollable size changed.
    virtual void contentMoved() {}
    void updateRanges();
    double ayMin() const { return ay_.minPos(); }
    Platform& platform() { return platform_; }
    void emit(const ScrollEvent& event);

private:
    void onFrame(double now);
    void apply();
    void emitLimit(ScrollAxis::End end, bool vertical, const TouchEvent* touch);
    void updateScrollBar(bool show);

    Platform& platform_;
    ScrollViewOptions options_;
    Group* content_ = nullptr;
    Rect* background_ = nullptr;
    Rect* scrollBar_ = nullptr;
    ScrollAxis ax_, ay_;
    bool locked_ = false;
    bool dragging_ = false;
    int dragTouch_ = -1;
    std::function<void()> scrollDone_;
    Point wheelTarget_;  // where the running wheel scroll goes
    bool wheeling_ = false;
    Runtime::FrameListenerId frameListener_ = 0;
};

}  // namespace plat
