#pragma once
// A desktop keyboard on the phone's screen: Tab and Shift+Tab move a focus ring over the
// controls of what is on top, in reading order, scrolling a list to keep the focused one
// in view; Enter and Space press it as a tap would; the arrows, PageUp/PageDown and
// Home/End scroll the list under the focus. After a scene change the focus starts on the
// first control; when a panel closes it returns to the control that opened it.
// Until the first of these keys nothing here runs.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/display/weak-ref.h"
#include "platform/platform.h"
#include "platform/runtime/runtime.h"

namespace plat {

class DisplayObject;
class Rect;

class KeyboardNavigation {
public:
    static constexpr double kLineStep = 40;    // units an arrow scrolls
    static constexpr double kPageShare = 0.9;  // of the list's height, for a page
    static constexpr double kRingWidth = 2;    // units
    static constexpr double kRingOutset = 2;
    static constexpr double kRecheckMs = 250;  // how often the focus checks it is still on top

    explicit KeyboardNavigation(Platform& platform);
    ~KeyboardNavigation();
    KeyboardNavigation(const KeyboardNavigation&) = delete;
    KeyboardNavigation& operator=(const KeyboardNavigation&) = delete;

    // "Tab", "Shift+Tab", "Enter", "Space", "Up", "Down", "Left", "Right", "PageUp",
    // "PageDown", "Home", "End". Returns whether the key was used (Enter and Space are
    // not without a focus, so the app still hears them).
    bool key(std::string_view name);
    static bool isNavigationKey(std::string_view name);

    DisplayObject* focused() const { return focused_.get(); }
    std::uint64_t focusedId() const;
    // The ring, while it shows (for tests and screenshots).
    const Rect* ring() const;

    // Told after the focus moved (the Qt backend tells assistive technology).
    std::function<void()> onFocusChanged;

private:
    void move(int step);
    void focus(DisplayObject* obj);
    void keepInView(DisplayObject& obj);
    void follow(double now);
    void recheck();
    bool scroll(std::string_view name);
    void showRing(bool on);

    Platform& platform_;
    WeakRef<DisplayObject> focused_;
    std::vector<WeakRef<DisplayObject>> openers_;  // focused before a panel took the focus
    WeakRef<Rect> ring_;
    Runtime::FrameListenerId frames_ = 0;
    double lastCheck_ = -1e18;
    bool nothingToFocus_ = false;  // the last look found no control
};

}  // namespace plat
