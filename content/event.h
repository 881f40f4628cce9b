/*
 * Describes an event by name, date and place, handed around by shared pointer so that several
 * lists can hold one record.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/date-record.h"

namespace vq {

struct EventAddress {
    std::string name, street, neighborhood, city, state;
};

struct Event {
    std::string name;
    DateRecord date;
    EventAddress address;
    // Not part of the answer: fromJson leaves it false.
    bool hasShown = false;

    static std::shared_ptr<Event> fromJson(const read::Json& item);
};

using EventList = std::vector<std::shared_ptr<Event>>;

}  // namespace vq
