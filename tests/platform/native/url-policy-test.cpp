/*
 * Checks the two address filters: isOpenableURL, which also lets store schemes through, and
 * isWebURL, which accepts only http and https among the addresses tried.
 */
#include <gtest/gtest.h>

#include "platform/native/url-policy.h"

namespace {

TEST(UrlPolicy, OnlyWebAndStoreAddressesOpen) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://vexa.com.br/loja", true},
        {"HTTPS://example.org/?a=1", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"itms://itunes.apple.com/album/1", true},
        {"market://details?id=br.vexa.app", true},
        {"amazon://apps/android?p=br.vexa", true},
        {"zune:navigate?appid=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"ssh://host", false},
        {"http:", false},
        {"https:///no-host", false},
        {"market:", false},
        {"", false},
        {":http", false},
        {"ht tp://x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::isOpenableURL(c.url), c.opens) << c.url;
    }
}

TEST(UrlPolicy, WebViewsAndPlayersTakeOnlyWebAddresses) {
    for (const char* url : {"http://127.0.0.1:8080/a.mp3", "HTTPS://vexa.com.br/"}) {
        EXPECT_TRUE(plat::isWebURL(url)) << url;
    }
    // The store scheme itms, which isOpenableURL accepts, is refused here, so the two filters
    // cannot stand in for each other.
    for (const char* url : {"file:///home/user/a.mp3", "itms://x", "av://lavfi:sine", "https:///x",
                            "", "/tmp/a.wav"}) {
        EXPECT_FALSE(plat::isWebURL(url)) << url;
    }
}

}  // namespace
