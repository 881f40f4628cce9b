// The push stand-in: tags kept in a file across launches, answers that come later,
// notifications that wait for init, and in-app alerts.
#include <gtest/gtest.h>

#include <fstream>

#include "../native/native-fixture.h"
#include "platform/data/json.h"
#include "platform/services/notification-payload.h"
#include "platform/services/push-client.h"

namespace plat::test {
namespace {

class PushClientTest : public ::testing::Test, public NativeFixture {
protected:
    std::string tagsFile() const { return (dir / "docs" / "push-tags.json").string(); }

    // Asks for the tags and runs one frame to receive them. It also checks that the answer does
    // not arrive inside getTags, so every test that reads tags covers that rule too. An empty
    // result means the client answered without tags.
    std::optional<Json> readTags(PushClient& push) {
        std::optional<Json> got;
        bool answered = false;
        push.getTags([&](const std::optional<Json>& tags) {
            got = tags;
            answered = true;
        });
        EXPECT_FALSE(answered) << "answered inside the call";
        frame();
        EXPECT_TRUE(answered);
        return got;
    }

    // One call of the open handler, kept so that tests can check what was passed and how often.
    struct Opened {
        std::string message;
        Json data;
        bool active;
    };
    std::vector<Opened> opened;
    // Captures this, so clients given the handler must not call it after the fixture is gone.
    PushClient::OpenHandler handler = [this](const std::string& m, const Json& d, bool a) {
        opened.push_back({m, d, a});
    };
};

TEST_F(PushClientTest, TagsSurviveARestartOfTheClient) {
    {
        // Lives only in this block, so the second client can know the tags only from the file.
        PushClient push(native, tagsFile());
        push.init("app-id", "1234", handler);
        push.sendTags({{"news", true},
                       {"agenda", true},
                       {"videos", true},
                       {"photos", false},
                       {"discography", false}});
        push.sendTag("photos", true);
        push.deleteTag("agenda");
        // Five tags were sent, photos was overwritten in place and agenda deleted, which leaves
        // four.
        EXPECT_EQ(native.record().pushTags.size(), 4u);
    }
    PushClient again(native, tagsFile());
    again.init("app-id", "1234", handler);
    const auto tags = readTags(again);
    ASSERT_TRUE(tags);
    EXPECT_EQ(*tags,
              (Json{{"news", true}, {"videos", true}, {"photos", true}, {"discography", false}}));
}

TEST_F(PushClientTest, WithoutInitThereAreNoTagsAndNothingIsSent) {
    PushClient push(native, tagsFile());
    push.sendTag("news", true);
    // A client that was never initialised still answers, but with no value instead of an empty
    // object.
    EXPECT_FALSE(readTags(push));
    push.init("", "1234", handler);  // no application id: stays off
    EXPECT_FALSE(push.isInitialised());
    // The tag sent before init was dropped, not kept for later, so no file was written.
    EXPECT_FALSE(std::filesystem::exists(tagsFile()));
}

TEST_F(PushClientTest, AnUnreadableTagsFileStartsEmpty) {
    // The stream below does not create folders; without this the write would fail silently and the
    // client would simply find no file.
    std::filesystem::create_directories(dir / "docs");
    // The second text is valid JSON but not an object, so parsing alone is not enough to accept a
    // file.
    for (const char* content : {"not json", "[1,2]", ""}) {
        SCOPED_TRACE(content);
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the client reads it.
        std::ofstream(tagsFile()) << content;
        PushClient push(native, tagsFile());
        push.init("app-id", "1234", handler);
        EXPECT_EQ(readTags(push), Json::object());
    }
}

TEST_F(PushClientTest, ATappedNotificationWaitsForInitThenOpens) {
    PushClient push(native, tagsFile());
    // The first flag says that the user tapped the notification, the second that the app was
    // active. With no handler yet, the client has to hold it until init.
    push.receive({"", Json{{"agenda", true}}}, true, false);
    EXPECT_TRUE(opened.empty());
    push.init("app-id", "1234", handler);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].data, (Json{{"agenda", true}}));
    // The state from the time of arrival is kept, even though the handler runs later.
    EXPECT_FALSE(opened[0].active);
}

TEST_F(PushClientTest, InTheForegroundAnArrivingNotificationShowsAnAlertFirst) {
    PushClient push(native, tagsFile());
    push.init("app-id", "1234", handler);
    push.receive({"Novo vídeo", Json{{"videos", true}}}, false, true);
    EXPECT_FALSE(native.isAlertShown());  // in-app alerts are off
    EXPECT_TRUE(opened.empty());

    push.enableInAppAlertNotification(true);
    // The earlier notification was not queued: turning alerts on shows nothing by itself, so
    // another one has to arrive.
    push.receive({"Novo vídeo", Json{{"videos", true}}}, false, true);
    EXPECT_TRUE(shows("Novo vídeo"));
    // Dismissing the alert drops the notification without calling the handler.
    ASSERT_TRUE(tapText("Fechar"));
    EXPECT_TRUE(opened.empty());

    push.receive({"Novo vídeo", Json{{"videos", true}}}, false, true);
    ASSERT_TRUE(tapText("Ver"));
    // Exactly one call after three arrivals: only the one answered with "Ver" was opened.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].message, "Novo vídeo");
    EXPECT_TRUE(opened[0].active);
}

// An object with message and additionalData is split into the two. In the other valid rows the
// whole object becomes the data and the message stays empty. JSON that is not an object is
// refused, like text that is not JSON.
TEST(NotificationPayload, ReadsBareDataOrAMessageWithData) {
    const struct {
        const char* text;
        bool valid;
        const char* message;
        Json data;
    } cases[] = {
        {R"({"agenda": true})", true, "", Json{{"agenda", true}}},
        {R"({"message": "Oi", "additionalData": {"news": 1}})", true, "Oi", Json{{"news", 1}}},
        {R"({"actionSelected": "id1"})", true, "", Json{{"actionSelected", "id1"}}},
        {R"([1])", false, "", nullptr},
        {"agenda", false, "", nullptr},
        {"", false, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto n = parseNotificationPayload(c.text);
        ASSERT_EQ(n.has_value(), c.valid);
        // Rows marked invalid have no payload to compare, so their message and data are only
        // placeholders.
        if (n) {
            EXPECT_EQ(n->message, c.message);
            EXPECT_EQ(n->additionalData, c.data);
        }
    }
}

// Deep nesting fits in the notify channel's size limit and would overflow the stack.
TEST(NotificationPayload, RefusesDeepNestingButNotBracketsInTexts) {
    // Depth 2 gives {"a":[[]]}. The brackets balance, so the text is valid JSON and only its depth
    // can get it refused.
    const auto nested = [](int depth) {
        return R"({"a":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    // The last two rows test how strings are told from structure. In the third, an escaped quote
    // does not end the string, so the 30000 brackets after it are plain text. In the fourth, the
    // backslash is itself escaped, so the quote does end the string and the brackets that follow
    // are real, but shallow.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {nested(30000), false},
        {nested(60), true},
        {R"({"a":"\")" + std::string(30000, '[') + R"("})", true},
        {R"({"a":"\\", "b":[{"c":[]}]})", true},
    };
    for (const auto& c : cases) {
        // Cuts the label to 40 characters, since some of these texts run to tens of thousands.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(parseNotificationPayload(c.text).has_value(), c.valid);
    }
}

}  // namespace
}  // namespace plat::test
