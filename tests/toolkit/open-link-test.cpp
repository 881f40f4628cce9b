#include "toolkit/open-link.h"

#include <gtest/gtest.h>

#include "environment-fixture.h"

namespace vq::test {
namespace {

class OpenLinkTest : public EnvironmentTest {};

TEST_F(OpenLinkTest, ALinkNothingCanOpenTellsTheUser) {
    const struct {
        std::string url;
        bool systemOpens;
        bool opened;
        bool alert;
    } cases[] = {
        {"https://vexa.com.br/loja", true, true, false},
        {"itms-apps://itunes.apple.com/app/id1", true, true, false},
        // No browser on the machine: the tap no longer does nothing.
        {"https://vexa.com.br/loja", false, false, true},
        // An address of another kind is refused before the system is asked.
        {"file:///etc/passwd", true, false, true},
        // A link the content left out is no link at all.
        {"", true, false, false},
    };
    for (const auto& c : cases) {
        host.opens = c.systemOpens;
        record().alerts.clear();
        EXPECT_EQ(openLink(env, c.url), c.opened) << c.url;
        advance(10);
        if (c.alert) {
            ASSERT_EQ(record().alerts.size(), 1u) << c.url;
            EXPECT_EQ(record().alerts[0].title, "Não foi possível abrir o link.");
        } else {
            EXPECT_TRUE(record().alerts.empty()) << c.url;
        }
    }
}

}  // namespace
}  // namespace vq::test
