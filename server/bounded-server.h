#pragma once
// An HTTP server whose connections are read under the request limits: a request must
// arrive within its deadline and stay under the header and body caps, or it is
// answered 408, 431 or 413 and its connection closed. Requests sent one after another
// without waiting (pipelined) are answered in order, and a request without a declared
// body has none (the library would otherwise wait for the client to close).
#include <httplib.h>

#include "server/server-options.h"

namespace vexa {

class BoundedServer : public httplib::Server {
public:
    explicit BoundedServer(RequestLimits limits);

    // Why the request this thread is answering was cut short (408, 413 or 431), 0 when
    // it was not. Read by the error handler, which then answers with that status.
    static int refusal();

private:
    bool process_and_close_socket(socket_t sock) override;

    RequestLimits limits_;
};

}  // namespace vexa
