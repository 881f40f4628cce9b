#pragma once
// The operation's value inside a service answer, before any record is read from it.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/json-read.h"

namespace vq {

// The decoded answer text: not JSON at all, JSON without the envelope, or the envelope's value.
struct Envelope {
    enum class Kind { NotJson, Missing, Present };
    Kind kind = Kind::NotJson;
    read::Json data;
};

// Replaces "&#8211;" by "-" and looks for the value under the operation's name.
Envelope openEnvelope(std::string_view operation, std::string text);

}  // namespace vq
