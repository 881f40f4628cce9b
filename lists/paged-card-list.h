#pragma once
// PagedCardList: the scroll-view list the app's paged screens share. It asks for pages
// (a counter raised before every request), appends one card per record under the ones
// before, ends the list with "CARREGAR MAIS" or the end text, and refreshes from page 1
// when the content is pulled down past its top.
//
// A screen owns one and states only where it differs from the news list:
//
//   PagedCardList<NewsItem>::Options o;                 // the news list's values
//   o.parent = view; o.top = contentTop(); o.height = ctx.SCREEN_H - 120;
//   o.fetch = [&s = *ctx.SERVER](int num, int page, auto done) { s.getNews(num, page, done); };
//   o.buildCard = [this](plat::Group& into, const auto& item, plat::ScrollView& scroll) {
//       return newsEntry(ctx, into, item, {false, openDetails, &scroll});
//   };
//   list_ = std::make_unique<PagedCardList<NewsItem>>(ctx, std::move(o));
//   list_->start();
//
// The screen's title, menu row and view event come from its sections row; extra work in
// the show phase goes in the screen's own hooks.
//
// On a screen wider than a phone the cards stand in rows of as many columns as fit
// (toolkit/card-columns.h), each built in its column's width.
//
// A first load that fails leaves the list empty under the failure notice
// (toolkit/load-failure.h): its button starts the first load again, and a pull still
// refreshes; a list that shows cards keeps them through any failure.
//
// Cards far out of view are recycled: their display objects go, their record and their
// place stay (so the list's length, the scroll position and the footer never move), and
// buildCard is called again for the record when its place comes near the view. A builder
// therefore makes the same card from the same record whenever it is called; whatever it
// needs besides the record has to outlive the first build.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/app-requests.h"
#include "content/result.h"
#include "lists/page-counter.h"
#include "platform/display/color.h"
#include "platform/display/geometry.h"
#include "platform/display/group.h"
#include "platform/display/weak-ref.h"
#include "support/lifetime.h"
#include "toolkit/pull-to-refresh.h"

namespace plat {
class DisplayObject;
class Image;
class NearView;
class Rect;
class ScrollView;
class Spinner;
struct ScrollEvent;
}  // namespace plat

namespace vq {

struct Environment;
class Button;
class LoadFailure;
class RefreshingGroup;

// What ends the list after a page: "CARREGAR MAIS", else the end text; neither, no footer.
struct Footer {
    bool loadMore = false;
    std::string endText;
};

// The paging machinery, whatever the records are; PagedCardList<Item> below adds them.
class PagedCardListBase {
public:
    static constexpr double kTopPadding = 10;
    struct Settings {
        plat::Group* parent = nullptr;  // the screen's view
        double top = 0;                 // the scroll view's top edge (the top bar's bottom)
        double height = 448;            // the scroll view's height
        int pageSize = requests::kPageSize;
        double gap = 14;  // between a card and the one above it; 0: directly below
        std::string endText = "NÃO HÁ MAIS POSTS";
        double pullDelayMs = 10;  // between a pull and its request
        bool firstLoadResets = false;
        // Whether "CARREGAR MAIS" follows a page of `count` records.
        std::function<bool(std::size_t count, int pageSize)> offersMore =
            [](std::size_t count, int) { return count > 0; };
        // A list whose footer also depends on whether the page answered a first load or a
        // refresh states it whole here; it then replaces offersMore and endText.
        std::function<Footer(bool reset, std::size_t count, int pageSize)> footer;
        // Empty space above the content at its rest position.
        double topPadding = kTopPadding;
        // The footer's texts: white for the app's teal; a list on white asks for dark.
        plat::Color footerInk{1, 1, 1, 1};
        plat::Color footerPressed{0.75, 0.85, 0.85, 1};
        // Cards that make their own parts near the view (an album's tracks) hear where
        // the view is after every move, in the same bands as the cards.
        std::function<void(const plat::NearView& near)> followView;
    };

    // Content pulled down by more than this from its rest position starts a refresh.
    static constexpr double kPullDistance = 50;
    static constexpr double kBottomPadding = 20;
    static constexpr double kFooterCentre = 29;  // the footer's button or text, below its top
    static constexpr double kBandScrollMs = 800;
    // Cards within this many view heights of the view are built; beyond kDropViews they
    // are recycled. The band between keeps a card as it is, so a small scroll to and fro
    // at the edge builds nothing.
    static constexpr double kBuildViews = 1;
    static constexpr double kDropViews = 1.5;
    // Cards within this many view heights are built ahead in idle time, so that the frame
    // which brings one within kBuildViews finds it made; short of kDropViews, so that
    // recycling keeps what was built ahead.
    static constexpr double kAheadViews = 1.4;

    PagedCardListBase(Environment& env, Settings settings);
    virtual ~PagedCardListBase();
    PagedCardListBase(const PagedCardListBase&) = delete;
    PagedCardListBase& operator=(const PagedCardListBase&) = delete;

    // The first load, with the loading animation over the list.
    void start();
    // Asks for the next page, or for page 1 again with reset (the list is rebuilt when
    // the answer comes).
    void getContent(bool reset = false);

    plat::ScrollView& scrollView() const { return *scrollView_; }
    int page() const { return pages_.page(); }
    bool isFirstLoading() const { return loading_ != nullptr; }
    plat::Image* loadingAnimation() const { return loading_; }
    bool isRefreshing() const { return band_ != nullptr; }
    plat::Group* footer() const { return footer_; }
    Button* loadMoreButton() const { return loadMore_; }
    RefreshingGroup* refreshingGroup() const { return band_; }
    // Shown while the list is empty after a failed answer.
    const LoadFailure& loadFailure() const { return *failure_; }
    // Every card since the list was last rebuilt, built or not.
    std::size_t cardCount() const { return slots_.size(); }
    // The cards in list order; nullptr for one recycled while far out of view.
    std::vector<plat::DisplayObject*> cards() const;
    plat::DisplayObject* card(std::size_t i) const;
    // Where card i lies in the content, whether it is built or not.
    plat::Bounds cardBounds(std::size_t i) const { return slots_.at(i).bounds; }
    // The card made for record r (an index into the records), if the builder made one.
    std::optional<std::size_t> cardOfRecord(std::size_t r) const;

protected:
    // Appends record i of the answer to the record side's list; returns its index there.
    using AddRecord = std::function<std::size_t(std::size_t i)>;

    // What the record side asks for; `done` answers with the result and the page's size.
    virtual void request(int num, int page, bool reset) = 0;
    virtual void clearRecords() = 0;
    // The card of record r, made in `into` (nullptr: the record has no card).
    virtual plat::DisplayObject* buildRecord(std::size_t r, plat::Group& into) = 0;
    static void readAsItem(plat::DisplayObject& card);
    static bool holdsItem(const plat::DisplayObject& obj);
    void respond(bool reset, bool result, std::size_t count, const AddRecord& add);

    Environment& env_;
    Lifetime lifetime_;

private:
    // A card's place in the list; `card` turns null while it is recycled.
    struct Slot {
        plat::WeakRef<plat::DisplayObject> card;
        std::size_t record = 0;
        plat::Point position;  // the card's own position in the content
        plat::Bounds bounds;   // its extent in the content
        bool noCard = false;   // its builder made none when asked again
    };

    void createScrollView();
    // Places a card built in the content, whose bottom was `bottom` before it came.
    void appendCard(plat::DisplayObject* card, double bottom);
    // Builds the cards that came near the view and recycles the ones far from it.
    void recycle();
    void rebuild(Slot& slot, std::size_t i);
    // Idle work: builds the unbuilt card nearest the view within kAheadViews; false when
    // there is none.
    bool buildAhead();
    void addFooter(const Footer& footer);
    void removeFooter();
    void onScroll(const plat::ScrollEvent& event);
    void showRefreshingGroup();
    void hideRefreshingGroup();
    void loadMore();

    Settings settings_;
    PageCounter pages_;
    PullToRefresh pull_{kPullDistance};
    double rowTop_ = 0;  // the top of the row of columns now being filled
    plat::ScrollView* scrollView_ = nullptr;
    // Idle work runs whatever the screen did meanwhile: it builds only while the view lives.
    plat::WeakRef<plat::DisplayObject> view_;
    plat::Group* footer_ = nullptr;
    Button* loadMore_ = nullptr;
    plat::Spinner* loadMoreSpinner_ = nullptr;
    plat::Image* loading_ = nullptr;
    RefreshingGroup* band_ = nullptr;
    std::unique_ptr<LoadFailure> failure_;
    std::vector<Slot> slots_;
    // An invisible rectangle over every card's place: the content keeps its extent however
    // many cards are recycled.
    plat::Rect* extent_ = nullptr;
    bool recycling_ = false;
    std::shared_ptr<std::function<bool()>> idleWork_;  // held weakly by the runtime
    // Guards callbacks of one scroll view: a new one after a refresh gets a new guard.
    std::unique_ptr<Lifetime> viewLifetime_;
};

template <class Item>
class PagedCardList final : public PagedCardListBase {
public:
    using Record = std::shared_ptr<Item>;
    using Records = std::vector<Record>;
    using Done = std::function<void(const Result<Records>&)>;

    struct Options : Settings {
        // The service operation: page size, page (from 1), completion.
        std::function<void(int num, int page, Done done)> fetch;
        // One card for a record, built in `into` (the list's content); the list places it.
        std::function<plat::DisplayObject*(plat::Group& into, const Record& record,
                                           plat::ScrollView& scroll)>
            buildCard;
    };

    PagedCardList(Environment& env, Options options)
        : PagedCardListBase(env, options),
          fetch_(std::move(options.fetch)),
          buildCard_(std::move(options.buildCard)) {}

    // Every record appended since the list was last rebuilt, in arrival order.
    const Records& records() const { return records_; }

private:
    void request(int num, int page, bool reset) override {
        fetch_(num, page, lifetime_.bind([this, reset](const Result<Records>& r) {
            static const Records kNone;
            const Records& got = r.data ? *r.data : kNone;
            respond(reset, r.result, got.size(), [&](std::size_t i) {
                records_.push_back(got[i]);
                return records_.size() - 1;
            });
        }));
    }
    void clearRecords() override { records_.clear(); }
    plat::DisplayObject* buildRecord(std::size_t r, plat::Group& into) override {
        return buildCard_(into, records_.at(r), scrollView());
    }

    std::function<void(int, int, Done)> fetch_;
    std::function<plat::DisplayObject*(plat::Group&, const Record&, plat::ScrollView&)> buildCard_;
    Records records_;
};

}  // namespace vq
