#pragma once
// The Twitter client on the app's service fixture, pointed at the content service's
// Twitter stand-in.
#include <string>
#include <vector>

#include "context/app-config.h"
#include "server/content-server.h"
#include "tests/content/service-fixture.h"

namespace vq::test {

class TwitterTest : public ServiceTest {
protected:
    TwitterTest() {
        config->twitterAPI = content->baseUrl() + "/twitter/";
        config->twitterKEY = content->settings().twitterKey;
        config->twitterPASS = content->settings().twitterPass;
        config->twitterHandler = content->settings().twitterHandler;
    }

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
};

}  // namespace vq::test
