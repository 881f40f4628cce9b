/*
 * Builds one shared event from a JSON record, with keys from the common field table; a missing
 * date or address keeps its empty default.
 */
#include "content/event.h"
#include "content/record-fields.h"

namespace vq {

namespace F = fields::event;
namespace A = fields::event::place;

std::shared_ptr<Event> Event::fromJson(const read::Json& item) {
    auto event = std::make_shared<Event>();
    event->name = read::text(item, F::name.key);
    if (const auto* d = read::field(item, F::date.key)) event->date = DateRecord::fromJson(*d);
    if (const auto* a = read::field(item, F::address.key)) {
        // The values are matched by position, so their order must follow the members of
        // EventAddress.
        event->address = {read::text(*a, A::name.key), read::text(*a, A::street.key),
                          read::text(*a, A::neighborhood.key), read::text(*a, A::city.key),
                          read::text(*a, A::state.key)};
    }
    return event;
}

}  // namespace vq
