#include "toolkit/open-link.h"

#include "platform/native/native.h"
#include "toolkit/environment.h"

namespace vq {

bool openLink(Environment& env, const std::string& url) {
    // No address is a link the content left out, not one that failed.
    if (url.empty()) return false;
    if (env.platform.native->openURL(url)) return true;
    env.platform.native->showAlert(kLinkNotOpened, "", {"Ok"});
    return false;
}

}  // namespace vq
