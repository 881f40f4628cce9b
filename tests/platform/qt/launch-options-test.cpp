#include <gtest/gtest.h>

#include <optional>

#include "platform/qt/launch-options.h"

namespace plat::qt {
namespace {

const AppOption kAppOptions[] = {{"--server-url", "print it"}, {"--verbose", "talk"}};

LaunchParse parse(std::vector<std::string> args) {
    return parseLaunchOptions(args, kAppOptions);
}

TEST(LaunchOptions, ReadsKnownOptionsAndTheAppsOwnInOrder) {
    auto r = parse({"--device", "kindle", "--verbose", "--simulator", "--screenshot", "/tmp/a.png",
                    "--after", "1500", "--debug", "--dump-tree", "t.json", "--server-url"});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.options.device, "kindle");
    EXPECT_TRUE(r.options.simulator);
    EXPECT_TRUE(r.options.debug);
    EXPECT_EQ(r.options.screenshotFile, "/tmp/a.png");
    EXPECT_EQ(r.options.dumpTreeFile, "t.json");
    EXPECT_EQ(r.options.afterMs, 1500);
    EXPECT_TRUE(r.options.exitsAfterCapture());
    EXPECT_EQ(r.options.appOptions, (std::vector<std::string>{"--verbose", "--server-url"}));

    r = parse({"--script", "flows/a.json", "--device", "android"});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.options.scriptFile, "flows/a.json");
    EXPECT_FALSE(r.options.exitsAfterCapture());
}

TEST(LaunchOptions, TakesANotificationInEitherForm) {
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> payload;
    } cases[] = {
        {{"--device", "android", "--notify", R"({"agenda": true})"}, R"({"agenda": true})"},
        {{"--notify={\"news\":1}"}, R"({"news":1})"},
        {{"--device", "iphone"}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        ASSERT_FALSE(r.error) << *r.error;
        EXPECT_EQ(r.options.notification, c.payload);
    }
}

TEST(LaunchOptions, DefaultsRunTheIphoneInAWindow) {
    auto r = parse({});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.options.device, "iphone");
    EXPECT_FALSE(r.options.simulator);
    EXPECT_FALSE(r.options.exitsAfterCapture());
}

TEST(LaunchOptions, BadCommandLinesAreReported) {
    const std::vector<std::vector<std::string>> bad = {
        {"--device", "nokia"}, {"--device"},        {"--after", "soon"},
        {"--after", "-5"},     {"--after", "12ms"}, {"--screenshot"},
        {"--notify"},          {"--bogus"},         {"-platform", "offscreen"},
        {"stray.json"},        {"--script"},        {"--script", "a.json", "--dump-tree", "t.json"},
    };
    for (const auto& args : bad) {
        auto r = parse(args);
        EXPECT_TRUE(r.error) << args.front() << " " << (args.size() > 1 ? args[1] : "");
    }
    // An unknown option is named, so the user sees which one was mistyped.
    EXPECT_EQ(parse({"--device", "android", "--devcie", "ipad"}).error,
              "unknown option \"--devcie\"");
}

}  // namespace
}  // namespace plat::qt
