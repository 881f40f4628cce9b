/*
 * Pulls single values out of parsed JSON and turns wrong shapes into empty results. The keyed
 * readers go through one lookup that folds absent, null and false into a null pointer, then
 * convert what is left. Returned pointers and references point into the caller's document, so they
 * must not outlive it.
 */
#include "content/json-read.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/data/decimal.h"

namespace vq::read {

namespace {
// A static array lets list() hand out a reference that stays valid when the document has no array
// to point at.
const Json& emptyArray() {
    static const Json empty = Json::array();
    return empty;
}
}  // namespace

const Json* field(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    if (it == j.end() || it->is_null() || (it->is_boolean() && !it->get<bool>())) return nullptr;
    return &*it;
}

std::optional<double> number(const Json& value) {
    if (value.is_number()) {
        double d = value.get<double>();
        if (std::isfinite(d)) return d;
        return std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    return plat::parseDecimal(value.get_ref<const std::string&>());
}

std::optional<double> number(const Json& j, std::string_view key) {
    const Json* v = field(j, key);
    return v ? number(*v) : std::nullopt;
}

int integer(const Json& j, std::string_view key, int fallback) {
    auto n = number(j, key);
    // The range is checked while the value is still a double, because converting one outside int's
    // range is undefined. The cast then drops the fraction: 2.9 gives 2.
    if (!n || *n < -2147483648.0 || *n > 2147483647.0) return fallback;
    return static_cast<int>(*n);
}

std::string text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Integers skip the double conversion below, which cannot hold every 64-bit value exactly.
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d)) return {};
        return plat::formatDecimal(d, 15);
    }
    return {};
}

std::string text(const Json& j, std::string_view key) {
    const Json* v = field(j, key);
    return v ? text(*v) : std::string{};
}

bool flag(const Json& j, std::string_view key) {
    const Json* v = field(j, key);
    if (!v) return false;
    // field() has already turned false into null, so a boolean that gets here is true.
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) return *v == "true" || *v == "1";
    return false;
}

const Json& list(const Json& j, std::string_view key) {
    const Json* v = field(j, key);
    return v && v->is_array() ? *v : emptyArray();
}

}  // namespace vq::read
