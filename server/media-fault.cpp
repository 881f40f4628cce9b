#include "server/media-fault.h"

#include <algorithm>
#include <memory>

namespace vexa {

namespace {

// Long enough for any test to look at a stalled stream; stop() ends it sooner.
constexpr int kStallMs = 60000;

}  // namespace

std::string mediaFaultKey(const std::string& kind) {
    return "media:" + kind;
}

void sendBrokenMedia(httplib::Response& res, std::string bytes, const char* type,
                     const Fault& fault, std::function<void(int)> wait) {
    switch (fault.kind) {
        case Fault::Kind::Status500:
            res.status = 500;
            res.set_content("Internal Server Error\n", "text/plain; charset=utf-8");
            return;
        case Fault::Kind::Status404:
            res.status = 404;
            res.set_content("Not Found\n", "text/plain; charset=utf-8");
            return;
        case Fault::Kind::NotJson:
        case Fault::Kind::NotMedia:
            // The declared type promises media; the body is an error page.
            res.set_content("<html><body>Warning: storage busy</body></html>", type);
            return;
        case Fault::Kind::Drop:
        case Fault::Kind::Stall: {
            // Declares the whole length and stops at the middle: a drop closes the
            // connection there, a stall keeps it open and silent.
            auto body = std::make_shared<std::string>(std::move(bytes));
            const size_t cut = body->size() / 2;
            const bool stall = fault.kind == Fault::Kind::Stall;
            res.set_content_provider(
                body->size(), type,
                [body, cut, stall, wait](size_t offset, size_t length, httplib::DataSink& sink) {
                    if (offset < cut) {
                        sink.write(body->data() + offset, std::min(length, cut - offset));
                        return true;
                    }
                    if (stall) wait(kStallMs);
                    return false;
                });
            return;
        }
        case Fault::Kind::NoEnvelope:
        case Fault::Kind::None:
            break;
    }
    res.set_content(std::move(bytes), type);
}

}  // namespace vexa
