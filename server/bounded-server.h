#pragma once
// An HTTP server whose connections are read under the request limits: a request must
// arrive within its deadline and stay under the request line, header and body caps, or
// it is answered 408, 414, 431 or 413 and its connection closed. Every connection has a
// thread of its own (up to a cap), so slow clients hold only their own; an answer must be
// taken within its time, or the connection is cut. Requests sent one after another
// without waiting (pipelined) are answered in order, and a request without a declared
// body has none (the library would otherwise wait for the client to close). An answer's
// head and body leave in one write, with Nagle's delay off.
#include <httplib.h>

#include <string>

#include "server/server-options.h"

namespace vexa {

class BoundedServer : public httplib::Server {
public:
    explicit BoundedServer(RequestLimits limits);

    // Why the request this thread is answering was cut short (408, 413, 414 or 431), 0
    // when it was not. Read by the error handler, which then answers with that status.
    static int refusal();
    // The body of a refusal's answer.
    static std::string refusalBody(int status);
    // Called before a request is routed: a Range of overlapping parts, or of more parts
    // than a player asks for, is answered with the whole answer once instead.
    static void limitRanges(const httplib::Request& req);

private:
    bool process_and_close_socket(socket_t sock) override;

    RequestLimits limits_;
};

}  // namespace vexa
