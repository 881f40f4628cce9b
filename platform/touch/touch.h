#pragma once
// Routes raw pointer and key events to the display tree.
//
// A touch without focus goes to the objects under the finger, front-most first: each hit
// object, then its enclosing groups, then the next object behind. The first listener that
// returns true stops it. An object that takes the focus gets the rest of that touch alone,
// wherever the finger goes. Taps: a touch that ends within kTapSlop units of where it
// began (and was not taken over) is also sent as a tap; a tap within kDoubleTapMs and
// kDoubleTapSlop of the previous one counts up numTaps.
//
// Hits skip invisible or fully transparent objects (and their children) unless they are
// hit-testable; containers clip hits to their box.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/display/display-object.h"
#include "platform/display/weak-ref.h"
#include "platform/touch/touch-event.h"

namespace plat {

class Runtime;
class Display;

class Touch {
public:
    static constexpr double kTapSlop = 10;
    static constexpr double kDoubleTapMs = 300;
    static constexpr double kDoubleTapSlop = 20;

    Touch(Runtime& runtime, Display& display);
    ~Touch();
    Touch(const Touch&) = delete;
    Touch& operator=(const Touch&) = delete;

    // A raw pointer event in content units from the backend (or a test). Returns whether
    // a listener took it.
    bool inject(TouchPhase phase, double x, double y, int id = 0);

    // A touch on obj at (x, y) in content units, as a finger there gives it, except that
    // it reaches obj (and what it lies in and on) even where something covers it: the
    // press action of a screen reader or the keyboard. Same listeners, same taps.
    bool injectOn(DisplayObject& obj, TouchPhase phase, double x, double y, int id);

    // Route the rest of touch `id` to obj (nullptr gives it back). Without an id: the touch
    // being dispatched, else touch 0.
    void setFocus(DisplayObject* obj);
    void setFocus(DisplayObject* obj, int id);
    // Hand-over: the current holder of the touch gets "cancelled", then obj holds it.
    void takeFocus(DisplayObject* obj);
    void takeFocus(DisplayObject* obj, int id);
    DisplayObject* focus(int id = 0) const;

    // While blocked (during scene transitions) new touches are dropped and held touches
    // are cancelled. Blocks nest.
    void block();
    void unblock();
    bool isBlocked() const { return blocks_ > 0; }

    // Front-to-back list of objects a point in content units would reach; the stage last.
    std::vector<DisplayObject*> hitTest(double x, double y) const;

    // Keys. Listeners run in order of registration until one returns true.
    using KeyListenerId = std::uint64_t;
    KeyListenerId addKeyListener(std::function<bool(const KeyEvent&)> fn);
    void removeKeyListener(KeyListenerId id);
    // Returns whether a listener handled the key; otherwise the backend applies its default.
    bool injectKey(const std::string& keyName, KeyPhase phase);

private:
    struct Active {
        double xStart = 0, yStart = 0;
        WeakRef<DisplayObject> focus;
        bool focusHeld = false;  // focus set and not given back: a removed holder ends the touch
        bool takenOver = false;  // focus was handed over: no tap
        bool ignored = false;    // began before a block: drop the rest
        WeakRef<DisplayObject> target;  // injectOn: whom it is for
        bool targeted = false;
    };

    // What a touch at (x, y) reaches: everything there, or for a targeted touch what of
    // that is the target, inside it or holds it (the target and its groups when nothing).
    std::vector<DisplayObject*> reached(double x, double y, const Active& a) const;

    bool dispatch(const std::vector<DisplayObject*>& candidates, TouchEvent event);
    bool sendTap(double x, double y, const Active& a);
    void cancelHeld();
    void hold(Active& a, DisplayObject* obj);

    Runtime& runtime_;
    Display& display_;
    std::map<int, Active> active_;
    int dispatching_ = -1;  // touch id being dispatched
    int blocks_ = 0;
    WeakRef<DisplayObject> pendingTarget_;  // for the touch injectOn begins
    double lastTapTime_ = -1e18;
    double lastTapX_ = 0, lastTapY_ = 0;
    int lastTapCount_ = 0;
    std::uint64_t nextKeyId_ = 1;
    std::map<KeyListenerId, std::function<bool(const KeyEvent&)>> keyListeners_;
};

}  // namespace plat
