#pragma once
// The agenda: the events of one month at a time, under a month selector that moves
// forward without limit and back as far as the current month. Each visit reloads the
// selected month (the service answers from memory after the first); the rows come in
// one after another, 130 ms apart. A month whose events could not be loaded shows the
// failure notice, whose button asks again; it is never shown as a month without events.
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "content/event.h"
#include "platform/runtime/timer.h"
#include "screens/section-screen.h"
#include "support/lifetime.h"

namespace plat {
class Image;
class Line;
class TableRow;
class Text;
}  // namespace plat

namespace vq {

class AppTableView;
class LoadFailure;
class TapButton;

struct MonthOfYear {
    int month = 1;  // 1 to 12
    int year = 0;
    friend bool operator==(const MonthOfYear&, const MonthOfYear&) = default;
};

// The month after (step +1) or before (step -1), across the year's end.
MonthOfYear stepMonth(MonthOfYear m, int step);
// The device clock's month.
MonthOfYear currentMonth(std::time_t now = std::time(nullptr));

class SceneAgenda : public SectionScreen {
public:
    // First row 140 ms after the answer, then one every 130 ms.
    static constexpr double kFirstRowMs = 10, kRowIntervalMs = 130;
    static constexpr double kFadeInMs = 400;
    // Past the first screenful, this many rows a frame.
    static constexpr std::size_t kRowsPerTurn = 8;
    static constexpr double kRestTurnMs = 16;

    explicit SceneAgenda(Context& ctx);
    ~SceneAgenda() override;

    // The month change of a tap on an arrow: "left" or "right".
    void changeMonth(const std::string& direction);

    MonthOfYear currentDateSelected;
    TapButton* btArrowLeft = nullptr;
    TapButton* btArrowRight = nullptr;
    plat::Text* lbMonth = nullptr;
    plat::Text* lbNoEvents = nullptr;
    plat::Image* loading = nullptr;
    AppTableView* tableView = nullptr;
    const LoadFailure& loadFailure() const { return *failure_; }
    const EventList& shownEvents() const { return events_; }
    // The heights of the rows measured so far: the first screenful's at once, the
    // others' as they are inserted.
    double totalRowsHeight() const { return totalHeight_; }

protected:
    void build(const plat::SceneEvent&) override;
    void willShow(const plat::SceneEvent&) override;

private:
    void updateTableView();
    void fill(const EventList& events);
    void insertRest(std::size_t from);
    double measure(std::size_t index);
    void insertRow(double height);
    void renderRow(plat::TableRow& row);
    void cancelPendingRows();
    void removeLoading();
    void showLoading();

    EventList events_;
    // A card's height depends on its record alone: each is measured once.
    std::map<std::shared_ptr<Event>, double> measured_;
    double totalHeight_ = 0;
    std::vector<plat::TimerHandle> pendingRows_;
    // Answers of an earlier selection are dropped: only the newest request fills the table.
    unsigned request_ = 0;
    std::unique_ptr<LoadFailure> failure_;
    Lifetime lifetime_;
};

}  // namespace vq
