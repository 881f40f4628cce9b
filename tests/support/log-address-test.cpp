/*
 * Passes addresses through addressForLog and compares the whole result, so a case fails when a
 * credential shows and also when the text around it changes.
 */
#include "support/log-address.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// Parameter names count in full: password is masked, passwords is not. A mask stops at the next &
// or #, and user:pw before the @ becomes one mask.
TEST(LogAddress, CredentialsAreMaskedAndTheRestKept) {
    struct Case {
        const char* url;
        const char* shown;
    } cases[] = {
        {"http://h:8470/json/?num=10&password=Qx4&type=getNews",
         "http://h:8470/json/?num=10&password=***&type=getNews"},
        {"http://h/json/?password=Qx4", "http://h/json/?password=***"},
        {"http://h/a?token=t&key=k&secret=s&pass=p#x=1",
         "http://h/a?token=***&key=***&secret=***&pass=***#x=1"},
        {"https://user:pw@h/img/a.jpg", "https://***@h/img/a.jpg"},
        {"http://h/media/img/a-640x360.jpg", "http://h/media/img/a-640x360.jpg"},
        {"http://h/a?passwords=1&user=u", "http://h/a?passwords=1&user=u"},
        {"http://h/a?", "http://h/a?"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(addressForLog(c.url), c.shown) << c.url;
}

}  // namespace
}  // namespace vq
