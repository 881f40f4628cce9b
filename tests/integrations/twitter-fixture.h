#pragma once
// The Twitter client on the app's service fixture, pointed at the content service's
// Twitter stand-in.
#include <string>
#include <vector>

#include "integrations/module-twitter.h"
#include "server/content_server.h"
#include "tests/service/service-fixture.h"

namespace vq::test {

class TwitterTest : public ServiceTest {
protected:
    TwitterTest()
        : settings{content->baseUrl() + "/twitter/", content->settings().twitterKey,
                   content->settings().twitterPass, content->settings().twitterHandler,
                   "Velimar Quostra"} {}

    // The stand-in's log of Twitter calls, in order.
    std::vector<vexa::RequestRecord> twitterCalls() const {
        std::vector<vexa::RequestRecord> calls;
        for (auto& r : content->requestLog())
            if (r.path.starts_with("/twitter/")) calls.push_back(r);
        return calls;
    }

    // Lets the queued completions (and the requests they start) run.
    void settle() {
        for (int i = 0; i < 5; ++i) advance(20);
    }

    // The stand-in's address and credentials; tests change them before making a client.
    TwitterSettings settings;
};

}  // namespace vq::test
