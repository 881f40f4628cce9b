#include "content/event.h"

namespace vq {

std::shared_ptr<Event> Event::fromJson(const read::Json& item) {
    auto event = std::make_shared<Event>();
    event->name = read::text(item, "name");
    if (const auto* d = read::field(item, "date")) event->date = DateRecord::fromJson(*d);
    if (const auto* a = read::field(item, "address")) {
        event->address = {read::text(*a, "name"), read::text(*a, "street"),
                          read::text(*a, "neighborhood"), read::text(*a, "city"),
                          read::text(*a, "state")};
    }
    return event;
}

}  // namespace vq
