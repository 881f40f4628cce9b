#include "content/envelope.h"

#include "content/json-read.h"
#include "platform/data/json.h"

namespace vq {

Envelope openEnvelope(std::string_view operation, std::string text) {
    static constexpr std::string_view dash = "&#8211;";
    for (auto at = text.find(dash); at != std::string::npos; at = text.find(dash, at + 1)) {
        text.replace(at, dash.size(), "-");
    }
    Envelope envelope;
    const std::optional<read::Json> parsed = plat::jsonDecode(text);
    if (!parsed || (!parsed->is_object() && !parsed->is_array())) return envelope;
    const read::Json& decoded = *parsed;
    envelope.kind = Envelope::Kind::Missing;
    if (const read::Json* value = read::field(decoded, operation)) {
        envelope.kind = Envelope::Kind::Present;
        envelope.data = *value;
    }
    return envelope;
}

}  // namespace vq
