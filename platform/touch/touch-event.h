#pragma once
// The records touch, tap and key listeners receive.
#include <string>

namespace plat {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* toString(TouchPhase phase);  // "began", "moved", "ended", "cancelled"

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;              // content units
    double xStart = 0, yStart = 0;    // where the touch went down
    int id = 0;                       // one id per finger, stable for the whole touch
    double time = 0;                  // ms
    DisplayObject* target = nullptr;  // the object whose listener is being called
};

struct TapEvent {
    int numTaps = 1;  // 2 for a double tap ...
    double x = 0, y = 0;
    double time = 0;
    DisplayObject* target = nullptr;
};

enum class KeyPhase { Down, Up };
const char* toString(KeyPhase phase);  // "down", "up"

struct KeyEvent {
    std::string keyName;  // "back", or a letter "a".."z"
    KeyPhase phase = KeyPhase::Down;
};

}  // namespace plat
