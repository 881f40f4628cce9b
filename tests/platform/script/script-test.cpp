/*
 * Checks how script text is read into steps and how frame times are summed up. A table of
 * malformed scripts must each give an error with the right step number and reason, while one long
 * valid script must come back with its options, defaults and order intact. The frame summary gets
 * lists with known answers. No app or clock is involved, as these functions work on the values
 * passed in.
 */
#include "platform/script/script.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/script/frame-stats.h"

namespace plat {
namespace {

// A refusal has to lead the writer of a script to the fault, so both the step and part of the
// reason are compared.
TEST(ReadScript, RefusesMalformedScriptsNamingTheStep) {
    const struct {
        std::string text;
        // Counts from 1. A 0 means that the text as a whole is at fault and no single step can be
        // named.
        int step;
        std::string reason;  // a part of it
    } cases[] = {
        {"", 0, "not JSON"},
        {R"({"tap": "x"})", 0, "a JSON list of steps"},
        {"[]", 0, "no steps"},
        {R"([{"wait": 1}] [])", 0, "not JSON"},
        {"[{\"tap\": \"x\"},\n {\"wait\": 100}\n {\"tap\": \"y\"}]", 3, "line 3"},
        {R"([{"wait": 1}, {"tap": "a")", 2, "not JSON"},
        {R"([{"wait": 1}, {"tap": "a"},])", 3, "not JSON"},
        {"[" + std::string(100, '['), 1, "deeper"},
        {R"([1, {"wait": 1}])", 1, "a step is an object"},
        {R"([{"tap": "x"}, {"taps": "y"}])", 2, "unknown step \"taps\""},
        {R"([{}])", 1, "unknown step {}"},
        {R"([{"tap": "x", "wait": 5}])", 1, "not both"},
        {R"([{"tap": "x", "timout": 5}])", 1, "\"timout\" is not an option of tap"},
        {R"([{"expectNot": "x", "index": 2}])", 1, "not an option"},
        {R"([{"wait": 1}, {"wait": "soon"}])", 2, "milliseconds"},
        {R"([{"wait": -1}])", 1, "milliseconds"},
        {R"([{"tap": 5}])", 1, "tap needs a text"},
        {R"([{"waitFor": ""}])", 1, "waitFor needs a text"},
        {R"([{"waitFor": "x", "timeout": "long"}])", 1, "timeout"},
        {R"([{"tap": "x", "index": 0}])", 1, "index"},
        {R"([{"tap": "x", "index": 1.5}])", 1, "index"},
        {R"([{"tap": "x", "optional": "yes"}])", 1, "optional"},
        {R"([{"wait": 5, "wall": "yes"}])", 1, "wall"},
        {R"([{"waitFor": "x", "wall": true}])", 1, "\"wall\" is not an option of waitFor"},
        {R"([{"waitFor": "x", "contains": 1}])", 1, "contains"},
        {R"([{"tapName": ""}])", 1, "tapName needs a text"},
        {R"([{"tapName": "play", "contains": true}])", 1,
         "\"contains\" is not an option of tapName"},
        {R"([{"tapAt": [1]}])", 1, "point"},
        {R"([{"tapAt": [1, "2"]}])", 1, "point"},
        {R"([{"drag": [[0, 0]], "ms": 100}])", 1, "two points"},
        {R"([{"drag": [[0, 0], [1]]}])", 1, "second point"},
        {R"([{"key": "escape"}])", 1, "key name"},
        {R"([{"expectScene": null}])", 1, "expectScene needs a text"},
        {R"([{"screenshot": 1}])", 1, "screenshot needs a text"},
        {R"([{"notify": "agenda"}])", 1, "object"},
        {R"([{"frames": "go"}])", 1, "\"start\" or \"stop\""},
        {R"([{"frames": "stop"}])", 1, "without a start"},
        {R"([{"frames": "start"}, {"wait": 1}, {"frames": "start"}])", 3, "already started"},
        {R"([{"frames": "start", "file": "f.json"}])", 1, "\"file\" goes with"},
    };
    for (const auto& c : cases) {
        const ScriptRead r = readScript(c.text);
        // Stops here if there is no error, because the lines below read through it.
        ASSERT_TRUE(r.error) << c.text;
        EXPECT_EQ(r.error->step, c.step) << c.text << "\n" << r.error->reason;
        EXPECT_NE(r.error->reason.find(c.reason), std::string::npos) << c.text << "\n"
                                                                     << r.error->reason;
        // Steps read before the fault are dropped too, so a script with an error can't be run in
        // part.
        EXPECT_TRUE(r.steps.empty());
    }
}

TEST(ReadScript, ReadsEveryStepWithItsOptionsAndDefaults) {
    const ScriptRead r = readScript(R"([
        {"wait": 250},
        {"waitFor": "Agenda"},
        {"tap": "Ver", "index": 2, "contains": true, "timeout": 500, "optional": true},
        {"tapAt": [10, 20.5]},
        {"drag": [[1, 2], [3, 4]]},
        {"key": "back"},
        {"expect": "A"}, {"expectNot": "B"}, {"expectScene": "scene-first"},
        {"screenshot": "a.png"}, {"dumpTree": "t.json"},
        {"notify": {"agenda": true}},
        {"frames": "start"}, {"frames": "stop", "file": "f.json"},
        {"tapName": "player-play", "index": 2, "optional": true}
    ])");
    ASSERT_FALSE(r.error) << r.error->reason;
    // Must hold before the checks below, which index up to s[14].
    ASSERT_EQ(r.steps.size(), 15u);
    using K = ScriptStepKind;
    const auto& s = r.steps;
    EXPECT_EQ(s[0].kind, K::Wait);
    EXPECT_EQ(s[0].ms, 250);
    EXPECT_EQ(s[1].kind, K::WaitFor);
    // This step gives no options, so it shows the defaults: the standard timeout, the first match
    // and the whole text.
    EXPECT_EQ(s[1].timeout, ScriptStep::kDefaultTimeoutMs);
    EXPECT_EQ(s[1].query.index, 1);
    EXPECT_FALSE(s[1].query.contains);
    EXPECT_EQ(s[2].kind, K::Tap);
    EXPECT_EQ(s[2].query.text, "Ver");
    EXPECT_EQ(s[2].query.index, 2);
    EXPECT_TRUE(s[2].query.contains);
    EXPECT_TRUE(s[2].optional);
    EXPECT_EQ(s[2].timeout, 500);
    EXPECT_EQ(s[3].at, (Point{10, 20.5}));
    // The first point of a drag goes where a tapAt keeps its only point, and the second goes to
    // its own field.
    EXPECT_EQ(s[4].at, (Point{1, 2}));
    EXPECT_EQ(s[4].to, (Point{3, 4}));
    EXPECT_EQ(s[4].ms, ScriptStep::kDefaultDragMs);
    EXPECT_EQ(s[5].value, "back");
    EXPECT_EQ(s[8].value, "scene-first");
    EXPECT_EQ(s[9].kind, K::Screenshot);
    EXPECT_EQ(s[10].kind, K::DumpTree);
    // The object is kept as JSON text in compact form: the space after the colon in the script is
    // gone.
    EXPECT_EQ(s[11].value, R"({"agenda":true})");
    EXPECT_EQ(s[12].kind, K::FramesStart);
    EXPECT_EQ(s[13].kind, K::FramesStop);
    EXPECT_EQ(s[13].value, "f.json");
    // The number counts from 1 like the one in error messages, so index 13 is step 14.
    EXPECT_EQ(s[13].number, 14);
    // The description gives the kind, the text and the index, but leaves out the other options set
    // on this step.
    EXPECT_EQ(describe(s[2]), "tap \"Ver\" #2");
    EXPECT_EQ(describe(s[4]), "drag [1, 2] to [3, 4]");
    EXPECT_EQ(s[14].kind, K::TapName);
    EXPECT_EQ(s[14].query.text, "player-play");
    EXPECT_EQ(s[14].query.index, 2);
    EXPECT_TRUE(s[14].optional);
    EXPECT_EQ(describe(s[14]), "tapName \"player-play\" #2");
}

TEST(FrameSummary, ReportsNearestRankPercentilesAndFramesOverBudget) {
    // An empty list has no value to pick a percentile from, and must still give a summary.
    EXPECT_EQ(summarizeFrames({}).frames, 0);

    std::vector<double> ms;
    // Counts down from 100 to 1. Picking by position without sorting would give 51 for the median.
    for (int i = 100; i >= 1; --i) ms.push_back(i);  // unsorted on purpose
    const FrameSummary s = summarizeFrames(ms);
    EXPECT_EQ(s.frames, 100);
    // Nearest rank takes a value from the list and does not average: half of 100 values is rank
    // 50, which holds 50. Ranks 90 and 99 work the same way.
    EXPECT_EQ(s.medianMs, 50);
    EXPECT_EQ(s.p90Ms, 90);
    EXPECT_EQ(s.p99Ms, 99);
    EXPECT_EQ(s.maxMs, 100);
    // 100 - 17 + 1 = 84 frames. 16 is within the budget and 17 is over it.
    EXPECT_EQ(s.overBudget, 84);  // 17 .. 100

    const FrameSummary few = summarizeFrames({16.6, 16.66, 20});
    // Half of three values is 1.5, rounded up to rank 2, which holds 16.66. For the 99th
    // percentile, 2.97 rounds up to rank 3, which holds 20.
    EXPECT_EQ(few.medianMs, 16.66);
    EXPECT_EQ(few.p99Ms, 20);
    // 16.66 still fits the budget, so only the frame of 20 ms counts.
    EXPECT_EQ(few.overBudget, 1);
}

}  // namespace
}  // namespace plat
