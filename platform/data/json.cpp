#include "platform/data/json.h"

namespace plat {

namespace {

// Whether no array or object of the text (strings aside) nests deeper than limit.
bool nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<Json> jsonDecode(std::string_view text, int maxDepth) {
    // The parser takes a NUL byte for the end of the text and would accept whatever
    // came before it; a raw NUL is never JSON, in a string or between values.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (!nestsWithin(text, maxDepth)) return std::nullopt;
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string jsonEncode(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace plat
