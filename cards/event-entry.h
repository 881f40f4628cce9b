#pragma once
// eventEntry: one show of the agenda: the day in large digits, then the event's name,
// the place, "às H:MM", the street and "district, city, state", a separator and the share
// button. Light texts on a faint box: the agenda draws its cards over its own picture.
// The card's origin is its top-left corner; it loads no pictures, so measuring is free.
#include <string>

#include "platform/display/group.h"

namespace plat {
class Text;
}

namespace vq {

struct Environment;
struct Event;
class Button;

class EventCard : public plat::Group {
public:
    EventCard(plat::Display& display, Environment& env, const Event& item);

    plat::Text* day = nullptr;
    plat::Text* name = nullptr;
    plat::Text* place = nullptr;
    plat::Text* time = nullptr;
    plat::Text* street = nullptr;    // null when the event has no street
    plat::Text* district = nullptr;  // null when the event has no neighbourhood
    Button* share = nullptr;
};

// "às 20:05": the hour as sent, the minute in two digits; "" without an hour.
std::string eventTimeText(const Event& item);

EventCard* eventEntry(Environment& env, plat::Group& parent, const Event& item);

}  // namespace vq
