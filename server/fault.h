#pragma once
// A fault the service can be told to inject into its answers, for tests and trials.
#include <optional>
#include <string>

namespace vexa {

struct Fault {
    enum class Kind {
        None,        // answer normally (after the delay, if any)
        Status500,   // HTTP 500 with a short text
        NotJson,     // 200 with a body that is not JSON
        NoEnvelope,  // 200 with a JSON object lacking the operation's key
        Drop,        // 200 whose body is cut off half-way by closing the connection
        Status404,   // HTTP 404, as for an address that names nothing
        Stall,       // 200 whose body stops half-way, the connection held open until stop
        NotMedia,    // 200 with the media's type but a body of page text
    };
    Kind kind = Kind::None;
    int delayMs = 0;

    bool active() const { return kind != Kind::None || delayMs > 0; }
    bool operator==(const Fault&) const = default;
};

// Text forms: "none", "500", "404", "not-json", "not-media", "no-envelope", "drop",
// "stall", "delay:MS", and combinations joined by "+" such as "delay:200+drop".
std::optional<Fault> parseFault(const std::string& text);
std::string faultName(const Fault& fault);

}  // namespace vexa
