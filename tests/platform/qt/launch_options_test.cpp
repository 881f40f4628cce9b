/*
 * Runs argument lists through parseLaunchOptions by way of a small helper, then checks the parsed
 * options, the leftover arguments and whether an error was set.
 */
#include <gtest/gtest.h>

#include "platform/qt/launch_options.h"

namespace plat::qt {
namespace {

LaunchParse parse(std::vector<std::string> args) {
    return parseLaunchOptions(args);
}

TEST(LaunchOptions, ReadsKnownOptionsAndKeepsTheRestInOrder) {
    // The unknown --server, x and -v sit before, between and after known options, so dropping or
    // reordering one would show in extra.
    auto r = parse({"--device", "kindle", "--server", "x", "--simulator", "--screenshot",
                    "/tmp/a.png", "--after", "1500", "--debug", "--dump-tree", "t.json", "-v"});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.options.device, "kindle");
    EXPECT_TRUE(r.options.simulator);
    EXPECT_TRUE(r.options.debug);
    EXPECT_EQ(r.options.screenshotFile, "/tmp/a.png");
    EXPECT_EQ(r.options.dumpTreeFile, "t.json");
    EXPECT_EQ(r.options.afterMs, 1500);
    EXPECT_TRUE(r.options.exitsAfterCapture());
    EXPECT_EQ(r.options.extra, (std::vector<std::string>{"--server", "x", "-v"}));
}

TEST(LaunchOptions, DefaultsRunTheIphoneInAWindow) {
    auto r = parse({});
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.options.device, "iphone");
    EXPECT_FALSE(r.options.simulator);
    EXPECT_FALSE(r.options.exitsAfterCapture());
}

TEST(LaunchOptions, BadCommandLinesAreReported) {
    // In turn: a device that isn't known, a missing value, a word for a number, a negative delay,
    // digits with a unit, a missing file.
    const std::vector<std::vector<std::string>> bad = {
        {"--device", "nokia"}, {"--device"},        {"--after", "soon"},
        {"--after", "-5"},     {"--after", "12ms"}, {"--screenshot"},
    };
    for (const auto& args : bad) {
        auto r = parse(args);
        // The one-word cases have no args[1], hence the size check.
        EXPECT_TRUE(r.error) << args.front() << " " << (args.size() > 1 ? args[1] : "");
    }
}

}  // namespace
}  // namespace plat::qt
