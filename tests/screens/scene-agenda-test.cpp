/*
 * Runs the agenda scene inside the whole app on the sample content. The fixture boots, opens the
 * scene and waits for its first load; from then on the tests change months, mostly through
 * changeMonth(), and move the clock to let the rows come in. Once the events are in memory an
 * answer arrives within the call, which makes the row timing exact. What a month holds depends on
 * today's date, so tests look for a fitting month with monthsAhead() instead of naming one. The
 * last two tests build their own app, because they need other content or a delay set before the
 * scene opens.
 */
#include "screens/scene-agenda.h"

#include <gtest/gtest.h>

#include <tuple>

#include "content/content-client.h"
#include "platform/display/text.h"
#include "platform/scene/scene-manager.h"
#include "platform/widget/table-view.h"
#include "server/fault.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/table-view.h"
#include "toolkit/tap-button.h"
#include "toolkit/text-format.h"

namespace vq::test {
namespace {

// The heading the scene is expected to show, such as "Dezembro 2030" for month 12 of 2030.
std::string label(const MonthOfYear& m) {
    return std::string(monthName(m.month)) + " " + std::to_string(m.year);
}

class AgendaTest : public ::testing::Test {
protected:
    // The app is made with the fixture, before SetUp boots it, so a derived fixture has to choose
    // its device here.
    explicit AgendaTest(std::string device = "iphone") : app(AppOptions{std::move(device)}) {}
    void SetUp() override {
        ASSERT_TRUE(app.bootToHome());
        app.harness().scenes().gotoScene("scene-agenda", {});
        ASSERT_TRUE(app.runUntil([&] { return agenda() && !agenda()->loading; }));
    }
    SceneAgenda* agenda() {
        // Looked up on each call, and null while there is no such scene; SetUp therefore tests the
        // pointer before it reads `loading`.
        return dynamic_cast<SceneAgenda*>(app.harness().scenes().getScene("scene-agenda"));
    }
    int rows() { return agenda()->tableView->getNumRows(); }
    // The months ahead, by how many events the service has for them (from memory).
    std::vector<std::pair<int, std::size_t>> monthsAhead() {
        std::vector<std::pair<int, std::size_t>> found;
        // Step 0 is the current month. The callback fills a local, which works because getEvents
        // answers before it returns; SetUp's finished load is what makes that so. An answer
        // without data counts as 0 events.
        for (int step = 0; step < 12; ++step) {
            const MonthOfYear m = stepMonth(currentMonth(), step);
            app.ctx().SERVER->getEvents({m.year, m.month}, [&](const Result<EventList>& r) {
                found.push_back({step, r.data ? r.data->size() : 0});
            });
        }
        return found;
    }
    // Steps on from the month selected now, not from today's, and lets no time pass.
    void goAhead(int steps) {
        for (int i = 0; i < steps; ++i) agenda()->changeMonth("right");
    }

    AppFixture app;
};

TEST_F(AgendaTest, ArrowsAroundTheCurrentMonthAndTheYearsEnd) {
    SceneAgenda& a = *agenda();
    const MonthOfYear now = currentMonth();
    EXPECT_EQ(a.currentDateSelected, now);
    EXPECT_FALSE(a.btArrowLeft->isVisible());
    EXPECT_EQ(a.lbMonth->text(), label(now));
    a.btArrowRight->tap({});
    app.run(100);
    EXPECT_TRUE(a.btArrowLeft->isVisible());
    EXPECT_EQ(a.lbMonth->text(), label(stepMonth(now, 1)));
    a.btArrowLeft->tap({});
    app.run(100);
    EXPECT_FALSE(a.btArrowLeft->isVisible());
    EXPECT_EQ(a.currentDateSelected, now);

    // Reaches December from wherever today is: three steps in September, none in December.
    goAhead(12 - now.month);
    EXPECT_EQ(a.lbMonth->text(), "Dezembro " + std::to_string(now.year));
    a.changeMonth("right");
    EXPECT_EQ(a.lbMonth->text(), "Janeiro " + std::to_string(now.year + 1));
    EXPECT_TRUE(a.btArrowLeft->isVisible());
    a.changeMonth("left");
    EXPECT_EQ(a.lbMonth->text(), "Dezembro " + std::to_string(now.year));
}

TEST_F(AgendaTest, RowsComeOneByOne130MsApartAndAMonthChangeCancelsThePendingOnes) {
    int busy = -1;
    std::size_t most = 0;
    for (auto [step, count] : monthsAhead())
        if (count >= 3 && count > most) busy = step, most = count;
    ASSERT_GE(busy, 0) << "the sample has a month of three events or more";
    // Goes one month too far and comes back, so the busy month is entered by a change even when it
    // is the current one.
    goAhead(busy + 1);
    agenda()->changeMonth("left");  // answered from memory: the rows are scheduled now
    auto& h = app.harness();
    struct Step {
        double ms;  // since the answer
        int rows;
    } steps[] = {{139, 0}, {2, 1}, {128, 1}, {2, 2}, {128, 2}, {2, 3}};
    // The advances add up, so the checks fall at 139, 141, 269, 271, 399 and 401 ms: one just
    // before and one just after each row is due, at about 140, 270 and 400 ms.
    for (const auto& s : steps) {
        h.advance(s.ms);
        EXPECT_EQ(rows(), s.rows);
    }
    // Again, and on to the next month once the first row is in: the next month's table
    // gets none of this month's remaining rows.
    agenda()->changeMonth("left");
    agenda()->changeMonth("right");
    h.advance(141);
    EXPECT_EQ(rows(), 1);
    agenda()->changeMonth("right");
    // Long enough for the busy month's remaining rows to have come had they still been pending:
    // 850 ms for five events. Any of them would make the row count differ from the events shown.
    app.run(130 * static_cast<double>(most) + 200);
    EXPECT_EQ(static_cast<std::size_t>(rows()), agenda()->shownEvents().size());
    EXPECT_EQ(agenda()->lbNoEvents->isVisible(), agenda()->shownEvents().empty());
}

TEST_F(AgendaTest, ShortMonthsAreLockedAndLongOnesScroll) {
    for (auto [step, count] : monthsAhead()) {
        if (count == 0) continue;
        // Selects the month before the wanted one, so that the change to the right lands on it and
        // loads it.
        agenda()->currentDateSelected = stepMonth(currentMonth(), step - 1);
        agenda()->changeMonth("right");
        SCOPED_TRACE(agenda()->lbMonth->text());
        const double visible = agenda()->tableView->platformTable().viewHeight();
        // No time has passed since the change, so the lock and the total height must come from the
        // answer itself, before any row is in. Rows that exactly fill the view leave it unlocked.
        EXPECT_EQ(agenda()->tableView->isLocked(), agenda()->totalRowsHeight() < visible);
        if (count == 1) {
            EXPECT_TRUE(agenda()->tableView->isLocked());
        }
    }
}

TEST_F(AgendaTest, ACardFadesInOnlyTheFirstTimeItsEventIsShown) {
    app.run(130 * 12);
    ASSERT_GT(rows(), 0) << "the current month has events";
    // The card is child 1, after the row's background. Without a row or its view this gives -1,
    // which cannot pass for a visible card.
    auto cardAlpha = [&] {
        plat::TableRow* row = agenda()->tableView->getRowAtIndex(1);
        return row && row->view() ? row->view()->child(1)->alpha() : -1;
    };
    EXPECT_TRUE(agenda()->shownEvents()[0]->hasShown);
    // Leaving and coming back builds the rows anew for events already marked as shown.
    agenda()->changeMonth("right");
    agenda()->changeMonth("left");
    app.harness().advance(150);  // the first row is in, rendered on the next frame
    app.harness().advance(20);
    // The row is some 30 ms old here, so full alpha means it came in opaque.
    EXPECT_DOUBLE_EQ(cardAlpha(), 1);
}

// The iPad's agenda stands its events two a row, each row as high as its higher card.
class AgendaOnIpadTest : public AgendaTest {
protected:
    AgendaOnIpadTest() : AgendaTest("ipad") {}
};

TEST_F(AgendaOnIpadTest, EventsStandTwoARow) {
    bool sawAPair = false;
    for (auto [step, count] : monthsAhead()) {
        if (count == 0) continue;
        agenda()->currentDateSelected = stepMonth(currentMonth(), step - 1);
        agenda()->changeMonth("right");
        // Allows time for a row per event, about twice what rows of two need.
        app.run(130 * static_cast<double>(count) + 200);
        SCOPED_TRACE(agenda()->lbMonth->text());
        // Rounds up: five events make three rows, the last with a single card.
        ASSERT_EQ(static_cast<std::size_t>(rows()), (count + 1) / 2);
        if (count < 2) continue;
        sawAPair = true;
        plat::TableRow* row = agenda()->tableView->getRowAtIndex(1);
        ASSERT_TRUE(row && row->view());
        // The row's background first, then the two cards.
        plat::DisplayObject* left = row->view()->child(1);
        plat::DisplayObject* right = row->view()->child(2);
        ASSERT_TRUE(left && right);
        EXPECT_DOUBLE_EQ(right->x() - left->x(), 384);
        EXPECT_DOUBLE_EQ(row->height, std::max(left->height(), right->height()));
    }
    // Without this the test would pass on a sample that never has two events in a month.
    EXPECT_TRUE(sawAPair) << "a month ahead has two events or more";
}

TEST_F(AgendaTest, EachVisitReloadsTheMonthLastSelected) {
    agenda()->changeMonth("right");
    const MonthOfYear chosen = agenda()->currentDateSelected;
    app.harness().scenes().gotoScene("scene-news", {});
    app.run(100);
    app.harness().scenes().gotoScene("scene-agenda", {});
    app.run(100);
    EXPECT_EQ(agenda()->currentDateSelected, chosen);
    EXPECT_EQ(agenda()->lbMonth->text(), label(chosen));
    // 1560 ms, enough for eleven rows when the first comes at 140 ms and the others 130 ms apart.
    app.run(130 * 12);
    EXPECT_EQ(static_cast<std::size_t>(rows()), agenda()->shownEvents().size());
}

// Every month a year on shows its own year's shows, in time order: the sample holds
// shows in February of the next year whatever today is.
TEST_F(AgendaTest, AMonthOfTheNextYearShowsThatYearsShows) {
    const MonthOfYear now = currentMonth();
    int withShows = 0;
    // Fourteen steps reach next February from any month: it is 13 steps from January and 2 from
    // December.
    for (int step = 1; step <= 14; ++step) {
        agenda()->changeMonth("right");
        ASSERT_TRUE(app.runUntil([&] { return !agenda()->loading; }));
        const MonthOfYear m = agenda()->currentDateSelected;
        const EventList& shown = agenda()->shownEvents();
        EXPECT_EQ(agenda()->lbNoEvents->isVisible(), shown.empty()) << label(m);
        if (m.year == now.year + 1 && m.month == 2) {
            EXPECT_FALSE(shown.empty()) << label(m);
        }
        withShows += !shown.empty();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->date.year.value, m.year) << label(m);
            EXPECT_EQ(shown[i]->date.month.value, m.month) << label(m);
            if (i == 0) continue;
            const DateRecord &a = shown[i - 1]->date, &b = shown[i]->date;
            // Compares day, then hour, then minute; year and month were just checked to be equal.
            // Shows at the same time may stand in either order.
            EXPECT_LE(std::tuple(a.day.value, a.hour.value, a.min.value),
                      std::tuple(b.day.value, b.hour.value, b.min.value))
                << label(m);
        }
    }
    // Keeps the loop from passing on months that are nearly all empty, where the checks on the
    // shows would not run.
    EXPECT_GE(withShows, 4);
}

// The day is added so that shows of the same name on different days still tell two months apart.
std::vector<std::string> names(const EventList& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e->name + " " + e->date.day.text);
    return out;
}

// A month of a thousand events: the first screenful comes one by one, the table scrolls,
// and the rest follows a few rows a frame rather than a row every 130 ms.
TEST(AgendaLongMonth, AThousandEventsFillTheTableWithoutMeasuringThemAllFirst) {
    nlohmann::json events = nlohmann::json::array();
    // Puts all the events in the month the agenda opens on; 1 + i % 28 keeps to days 1 to 28,
    // which every month has.
    for (int i = 0; i < 1000; ++i)
        events.push_back(
            {{"name", "Show " + std::to_string(i + 1)},
             {"date", {{"relMonth", 0}, {"day", 1 + i % 28}, {"hour", 20}, {"min", 0}}},
             {"address", {{"name", "Casa"}, {"city", "Porto"}, {"state", "PT"}}}});
    // Declared before the app, which is given its directory, and so destroyed after it.
    SampleContent sample({{"events.json", events}});
    AppFixture app({.dataDir = sample.dir().string()});
    ASSERT_TRUE(app.bootToHome());
    app.harness().scenes().gotoScene("scene-agenda", {});
    SceneAgenda* agenda = nullptr;
    ASSERT_TRUE(app.runUntil([&] {
        agenda = dynamic_cast<SceneAgenda*>(app.harness().scenes().getScene("scene-agenda"));
        return agenda && !agenda->loading;
    }));
    ASSERT_EQ(agenda->shownEvents().size(), 1000u);
    const double visible = agenda->tableView->platformTable().viewHeight();
    // Between one and three view heights: enough rows are measured to know that the table scrolls,
    // and the rest are not yet counted.
    EXPECT_GE(agenda->totalRowsHeight(), visible);
    EXPECT_LT(agenda->totalRowsHeight(), 3 * visible) << "only a screenful measured at first";
    EXPECT_FALSE(agenda->tableView->isLocked());
    // A row every 130 ms would take over two minutes.
    app.run(10000);
    EXPECT_EQ(agenda->tableView->getNumRows(), 1000);
}

// The first, uncached answer arrives after the user moved on to the next month: it must
// not fill the table; the next month's answer does.
TEST(AgendaLateAnswer, AnAnswerForAMonthNoLongerSelectedIsDropped) {
    AppFixture app;
    ASSERT_TRUE(app.bootToHome());
    // Set before the scene opens, so that its first request is the one held back.
    app.server().setFault("getEvents", *vexa::parseFault("delay:600"));
    app.harness().scenes().gotoScene("scene-agenda", {});
    // The scene exists by now, with its answer still some 500 ms away.
    app.run(100);
    auto* agenda = dynamic_cast<SceneAgenda*>(app.harness().scenes().getScene("scene-agenda"));
    ASSERT_NE(agenda, nullptr);
    agenda->changeMonth("right");
    ASSERT_TRUE(app.runUntil([&] { return !agenda->loading; }));
    // Read as soon as loading ends, when an answer wrongly taken from the first month would show.
    const auto firstFilled = names(agenda->shownEvents());
    std::vector<std::string> thisMonth, nextMonth;
    const MonthOfYear now = currentMonth(), next = stepMonth(now, 1);
    // Both months have been asked for by now; the two lists are compared right after these calls,
    // so the answers must come within them.
    app.ctx().SERVER->getEvents({now.year, now.month}, [&](const Result<EventList>& r) {
        if (r.data) thisMonth = names(*r.data);
    });
    app.ctx().SERVER->getEvents({next.year, next.month}, [&](const Result<EventList>& r) {
        if (r.data) nextMonth = names(*r.data);
    });
    // With two equal months the expectations below could not tell which answer filled the table.
    ASSERT_NE(thisMonth, nextMonth) << "the sample differs from one month to the next";
    EXPECT_EQ(firstFilled, nextMonth);
    // Leaves another second in which a late answer could still replace the rows.
    app.run(1000);
    EXPECT_EQ(names(agenda->shownEvents()), nextMonth);
}

}  // namespace
}  // namespace vq::test
