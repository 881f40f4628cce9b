/*
 * Converts faults between their text form and the Fault struct, in both directions. parseFault
 * cuts the text at each "+" and passes the pieces to parsePart, which all write into one Fault, so
 * a delay and a kind combine while a second kind replaces the first. faultName puts the delay
 * first, and its text for a parsed fault parses back to an equal one.
 */
#include "server/fault.h"

#include <charconv>
#include <sstream>

namespace vexa {

namespace {

bool parsePart(const std::string& part, Fault& fault) {
    // Changes nothing rather than resetting, so "500+none" is still a 500.
    if (part == "none") return true;
    if (part == "500")
        fault.kind = Fault::Kind::Status500;
    else if (part == "not-json")
        fault.kind = Fault::Kind::NotJson;
    else if (part == "no-envelope")
        fault.kind = Fault::Kind::NoEnvelope;
    else if (part == "drop")
        fault.kind = Fault::Kind::Drop;
    else if (part == "404")
        fault.kind = Fault::Kind::Status404;
    else if (part == "stall")
        fault.kind = Fault::Kind::Stall;
    else if (part == "not-media")
        fault.kind = Fault::Kind::NotMedia;
    else if (part.starts_with("delay:")) {
        const char* first = part.data() + 6;
        const char* last = part.data() + part.size();
        int ms = 0;
        // Needs digits right up to the end: "delay:" and "delay:5s" both fail.
        auto [end, ec] = std::from_chars(first, last, ms);
        // A minute is plenty for any test; longer would only hold worker threads.
        if (ec != std::errc() || end != last || ms < 0 || ms > 60000) return false;
        fault.delayMs = ms;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<Fault> parseFault(const std::string& text) {
    Fault fault;
    // getline yields no empty last piece, so "drop+" would pass as "drop" without this test;
    // "+drop" does yield an empty piece, which parsePart refuses.
    if (text.ends_with("+")) return std::nullopt;
    std::istringstream parts(text);
    std::string part;
    bool any = false;
    while (std::getline(parts, part, '+')) {
        if (!parsePart(part, fault)) return std::nullopt;
        any = true;
    }
    // Empty text gives no pieces at all and is refused.
    if (!any) return std::nullopt;
    return fault;
}

std::string faultName(const Fault& fault) {
    std::string name;
    switch (fault.kind) {
        case Fault::Kind::None:
            break;
        case Fault::Kind::Status500:
            name = "500";
            break;
        case Fault::Kind::NotJson:
            name = "not-json";
            break;
        case Fault::Kind::NoEnvelope:
            name = "no-envelope";
            break;
        case Fault::Kind::Drop:
            name = "drop";
            break;
        case Fault::Kind::Status404:
            name = "404";
            break;
        case Fault::Kind::Stall:
            name = "stall";
            break;
        case Fault::Kind::NotMedia:
            name = "not-media";
            break;
    }
    if (fault.delayMs > 0) {
        std::string delay = "delay:" + std::to_string(fault.delayMs);
        name = name.empty() ? delay : delay + "+" + name;
    }
    return name.empty() ? "none" : name;
}

}  // namespace vexa
