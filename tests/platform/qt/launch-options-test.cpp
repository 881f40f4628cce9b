/*
 * Runs argument lists through parseLaunchOptions and checks either the options read or the error
 * reported. The parse helper supplies the same two app options each time, so a case holds nothing
 * but the command line. A result carries an optional error, which the tests of accepted lines
 * mostly assert to be empty before reading the options, while the test of bad lines wants it set.
 * The help text is built from the same app table.
 */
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
    // App options come back in command-line order, not the table's: --verbose was given first
    // though --server-url heads kAppOptions.
    EXPECT_EQ(r.options.appOptions, (std::vector<std::string>{"--verbose", "--server-url"}));

    r = parse({"--script", "flows/a.json", "--device", "android"});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.options.scriptFile, "flows/a.json");
    EXPECT_FALSE(r.options.exitsAfterCapture());
}

TEST(LaunchOptions, TakesANotificationInEitherForm) {
    const struct {
        std::vector<std::string> args;
        // nullopt means no notification was given; a given payload is kept as its original text,
        // spaces included.
        std::optional<std::string> payload;
    } cases[] = {
        {{"--device", "android", "--notify", R"({"agenda": true})"}, R"({"agenda": true})"},
        {{"--notify={\"news\":1}"}, R"({"news":1})"},
        {{"--device", "iphone"}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        // The message is streamed only when the assertion fails, so an empty optional is not
        // dereferenced on success.
        ASSERT_FALSE(r.error) << *r.error;
        EXPECT_EQ(r.options.notification, c.payload);
    }
}

TEST(LaunchOptions, EveryOptionWithAValueTakesItInEitherForm) {
    // Only the first equals sign separates name from value: in the last pair the joined form must
    // keep x=y whole inside the payload.
    const struct {
        std::vector<std::string> spaced, joined;
    } cases[] = {
        {{"--device", "android"}, {"--device=android"}},
        {{"--screenshot", "a.png", "--after", "250"}, {"--screenshot=a.png", "--after=250"}},
        {{"--dump-tree", "t.json"}, {"--dump-tree=t.json"}},
        {{"--script", "f.json"}, {"--script=f.json"}},
        {{"--notify", R"({"a": "x=y"})"}, {R"(--notify={"a": "x=y"})"}},
    };
    for (const auto& c : cases) {
        const auto a = parse(c.spaced), b = parse(c.joined);
        ASSERT_FALSE(a.error) << *a.error;
        ASSERT_FALSE(b.error) << *b.error;
        EXPECT_EQ(a.options.device, b.options.device);
        EXPECT_EQ(a.options.screenshotFile, b.options.screenshotFile);
        EXPECT_EQ(a.options.afterMs, b.options.afterMs);
        EXPECT_EQ(a.options.dumpTreeFile, b.options.dumpTreeFile);
        EXPECT_EQ(a.options.scriptFile, b.options.scriptFile);
        EXPECT_EQ(a.options.notification, b.options.notification);
    }
    // Comparing the two forms would also pass if both were ignored, so a value other than the
    // default iphone is pinned here.
    EXPECT_EQ(parse({"--device=kindle"}).options.device, "kindle");
    EXPECT_TRUE(parse({"--offscreen"}).options.offscreen);
}

TEST(LaunchOptions, TheHelpListsEveryOptionTheParserTakes) {
    const std::string help = launchUsage("velimar-app", kAppOptions);
    for (const char* name : {"--device NAME", "--simulator", "--offscreen", "--screenshot FILE",
                             "--dump-tree FILE", "--after MS", "--script FILE", "--notify JSON",
                             "--debug", "--help", "--version", "--server-url", "--verbose"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST(LaunchOptions, DefaultsRunTheIphoneInAWindow) {
    auto r = parse({});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.options.device, "iphone");
    EXPECT_FALSE(r.options.simulator);
    EXPECT_FALSE(r.options.exitsAfterCapture());
}

TEST(LaunchOptions, BadCommandLinesAreReported) {
    // The value of --after must be a number to its end and not negative: 12ms is refused although
    // it starts with digits. A notification must be a JSON object, so [1] fails though it is valid
    // JSON. A script excludes a tree dump, --debug and the app's own options take no value, and
    // nothing after the equals sign is an error, not a fall back to the default.
    const std::vector<std::vector<std::string>> bad = {
        {"--device", "nokia"},
        {"--device"},
        {"--after", "soon"},
        {"--after", "-5"},
        {"--after", "12ms"},
        {"--screenshot"},
        {"--notify"},
        {"--bogus"},
        {"-platform", "offscreen"},
        {"stray.json"},
        {"--script"},
        {"--script", "a.json", "--dump-tree", "t.json"},
        {"--notify", "notjson"},
        {"--notify=[1]"},
        {"--debug=yes"},
        {"--server-url=x"},
        {"--device="},
        {"--after="},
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
