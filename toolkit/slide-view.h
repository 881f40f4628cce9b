#pragma once
// newSlideView: a row of full-screen pictures shown one at a time; a swipe of more than
// 40 units moves to the next or previous one with a 400 ms slide. The caller renders
// picture i when it is needed; only the current picture and two on each side are kept,
// and only it and its neighbours shown, so an album of hundreds costs at most five
// pictures loaded and three decoded.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/display/group.h"
#include "platform/runtime/runtime.h"
#include "platform/transition/transitions.h"

namespace plat {
class Rect;
struct TouchEvent;
}  // namespace plat

namespace vq {

struct Environment;

struct SlideEvent {
    int index = 0;  // from 1
};

struct SlideViewOptions {
    plat::Group* parent = nullptr;  // the stage when absent
    // Builds picture `index` inside `into`, centred on its origin.
    std::function<void(plat::Group& into, const SlideEvent&)> columnRender;
    int numColumns = 0;
    int initialIndex = 3;  // clamped to 1 ... numColumns
    std::function<void(const SlideEvent&)> onShow;
    double top = 0, bottom = 0;                  // space kept free above and below
    std::optional<std::string> slideBackground;  // a picture instead of the black surface
};

class SlideView : public plat::Group {
public:
    static constexpr double kSwipeUnits = 40;
    static constexpr double kSlideMs = 400;
    static constexpr int kReach = 2;  // slots kept loaded on each side of the current one

    SlideView(plat::Display& display, Environment& env, SlideViewOptions options);
    ~SlideView() override;

    // Makes picture n current at once, without a slide.
    void jumpToImage(int n);
    // No more touches; removing the group is the caller's task.
    void destroy();

    int current() const { return current_; }
    bool isLoaded(int i) const { return slots_.count(i) != 0; }
    // The loaded slot groups by index, for tests.
    const std::map<int, plat::Group*>& loadedSlots() const { return slots_; }

private:
    bool touch(const plat::TouchEvent& event);
    void load(int i);
    void unload(int i);
    void slide(int i, double toX);
    // The current picture and its neighbours are shown; those two steps on wait hidden,
    // loaded (their files come) but neither drawn nor decoded, so that the three a swipe
    // may show fit in picture memory together.
    bool shown(int i) const;
    // Slot i at its place for the current picture, its slide stopped.
    void rest(int i, plat::Group& slot);
    void next();
    void previous();
    // The wheel across, or Left/Right: the next or previous photo.
    bool wheel(double dx);
    void snapBack();
    void afterChange(int direction);
    double restX(int i) const;
    void loadAround();

    Environment& env_;
    SlideViewOptions options_;
    double width_ = 0, centreY_ = 0;
    int current_ = 1;
    std::map<int, plat::Group*> slots_;
    double startX_ = 0, lastX_ = 0;
    bool destroyed_ = false;
    double wheeled_ = 0, lastTurn_ = -1e18;
    plat::TransitionHandle lastSlide_;
    plat::Runtime& runtime_;  // kept: the context may go before the display tree
    plat::TimerHandle farLoad_;
};

SlideView* newSlideView(Environment& env, SlideViewOptions options);

}  // namespace vq
