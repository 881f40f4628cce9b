#include "content/envelope.h"

#include "content/json-read.h"
#include "platform/data/json.h"

namespace vq {

namespace {

// "&#8211;" becomes "-", in one pass: a replace per entity would move the rest of the text
// each time, and a long answer full of dashes would take seconds.
void plainDashes(std::string& text) {
    static constexpr std::string_view dash = "&#8211;";
    std::size_t in = text.find(dash);
    if (in == std::string::npos) return;
    std::size_t out = in;
    while (in < text.size()) {
        if (text.compare(in, dash.size(), dash) == 0) {
            text[out++] = '-';
            in += dash.size();
        } else {
            text[out++] = text[in++];
        }
    }
    text.resize(out);
}

}  // namespace

Envelope openEnvelope(std::string_view operation, std::string text) {
    plainDashes(text);
    Envelope envelope;
    std::optional<read::Json> parsed = plat::jsonDecode(text);
    if (!parsed || (!parsed->is_object() && !parsed->is_array())) return envelope;
    envelope.kind = Envelope::Kind::Missing;
    if (read::field(*parsed, operation)) {
        envelope.kind = Envelope::Kind::Present;
        // Moved out, not copied: a month of thousands of events is a large tree.
        envelope.data = std::move(*parsed->find(operation));
    }
    return envelope;
}

}  // namespace vq
