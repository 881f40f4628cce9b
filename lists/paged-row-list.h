#pragma once
// PagedRowList: a paged list in one platform table view that lives as long as its screen:
// one row per record (on a screen wider than a phone, one card per column of a row, see
// toolkit/card-columns.h; an answer starts a row of its own), pages of 10 asked for from 1, the
// footer ("CARREGAR MAIS" or the end text) inside the last row, and the pull-down refresh with the
// refreshing band. The videos and the photo albums differ only in the options below.
//
//   PagedRowListOptions<Video> o;       // where the table lies, how a page is fetched,
//   o.fetch = ...; o.rowHeight = ...;   // how high a row is, what it draws, what a touch opens
//   list = std::make_unique<PagedRowList<Video>>(ctx, o);
//   list->getContent(true);
//
// A first load that fails leaves the table empty under the failure notice
// (toolkit/load-failure.h), whose button loads page 1 again; a pull still refreshes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/app-requests.h"
#include "content/result.h"
#include "lists/page-counter.h"
#include "platform/display/geometry.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/display/weak-ref.h"
#include "platform/widget/spinner.h"
#include "platform/widget/table-view.h"
#include "support/lifetime.h"
#include "toolkit/pull-to-refresh.h"

namespace vq {

class Button;
struct Environment;
class LoadFailure;

// Where the table goes once a refresh has arrived.
enum class AfterRefresh { RestPosition, FirstRow };

// The part of the list that does not depend on the record type.
class RowListCore {
public:
    static constexpr double kPullToRefresh = 50;
    static constexpr double kSettleMs = 10, kScrollMs = 800, kFadeInMs = 400;
    // The footer's place against the last row's bottom, and its two lines in it.
    static constexpr double kFooterAboveRowBottom = 15, kButtonTop = 14, kEndTextTop = 29;

    struct Options {
        plat::Group* parent = nullptr;
        plat::ScrollViewOptions view;  // extent and paddings of the table
        int pageSize = requests::kPageSize;
        std::string endText;  // "NÃO HÁ MAIS VÍDEOS"
        AfterRefresh afterRefresh = AfterRefresh::RestPosition;
    };

    RowListCore(Environment& env, Options options);
    virtual ~RowListCore();
    RowListCore(const RowListCore&) = delete;
    RowListCore& operator=(const RowListCore&) = delete;

    plat::TableView& table() { return *table_; }
    int page() const { return pages_.page(); }
    bool hasMore() const { return hasMore_; }
    bool isRefreshing() const { return refreshing_; }
    bool isFirstLoading() const { return loading_.get() != nullptr; }
    plat::Group* footer() const { return groupFooter_.get(); }
    // The footer's button and end text, as the last row shows them now.
    Button* footerButton() const;
    plat::Text* footerText() const { return footerText_.get(); }
    // Shown while the table is empty after a failed answer.
    const LoadFailure& loadFailure() const { return *failure_; }

    // Asks for the next page; reset asks for page 1 and rebuilds the rows on the answer.
    void getContent(bool reset = false);
    // On the footer: the end text instead of the button.
    void showNoMoreToLoad();

protected:
    // Appends one answer's records to the loaded ones, giving each one's row height.
    using AddRow = std::function<void(double rowHeight)>;
    using Append = std::function<void(const AddRow&)>;
    // Asks for a page; arrived tells whether the answer succeeded and held no record, and
    // brings what appends its records (each answer its own, however close they come).
    virtual void request(int num, int page,
                         std::function<void(bool result, bool empty, Append append)> arrived) = 0;
    virtual std::size_t recordCount() const = 0;
    virtual void clearRecords() = 0;
    // Draws record n (from 1) in the row, its card centred at `centreX`.
    virtual void renderRecord(plat::TableRow& row, std::size_t n, double centreX) = 0;
    virtual void touchRecord(std::size_t n) = 0;

    // The card fades in the first time its record is drawn.
    void fadeInOnce(plat::DisplayObject& card, bool& hasShown);

    Environment& env_;

private:
    void arrived(bool reset, bool result, bool empty, Append append);
    void render(plat::TableRow& row);
    void touch(const plat::RowTouchEvent& e);
    void buildFooter(plat::TableRow& row);
    void scrolled(const plat::ScrollEvent& event);
    void loadMore();
    plat::Point screenMiddle() const;
    void showLoading();
    void removeLoading();
    // The band goes and the table scrolls back to where a refresh leaves it.
    void endRefresh();

    Options options_;
    int columns_ = 1;
    // The first record (from 0) of each row, given as soon as its answer is appended (the
    // rows themselves come a moment later): row i holds those up to row i + 1's first.
    std::vector<std::size_t> rowFirst_;
    plat::TableView* table_ = nullptr;
    plat::WeakRef<plat::TableView> tableRef_;
    PageCounter pages_;
    PullToRefresh pull_{kPullToRefresh};
    bool hasMore_ = true;
    bool refreshing_ = false;
    plat::WeakRef<plat::Group> band_, groupFooter_;
    plat::WeakRef<Button> footerButton_;
    plat::WeakRef<plat::Text> footerText_;
    plat::WeakRef<plat::Image> loading_;
    plat::WeakRef<plat::Spinner> loadMoreSpinner_;
    std::unique_ptr<LoadFailure> failure_;
    Lifetime lifetime_;
};

template <class Record>
struct PagedRowListOptions : RowListCore::Options {
    using Page = std::vector<std::shared_ptr<Record>>;
    using Arrived = std::function<void(const Result<Page>&)>;
    std::function<void(int num, int page, Arrived)> fetch;
    std::function<double(const Record&)> rowHeight;
    // Draws the record's card in the row and returns it (the list centres it in its column
    // and fades it in).
    std::function<plat::DisplayObject*(plat::Group& row, const Record&)> buildCard;
    std::function<void(Record&)> onOpen;  // a row's "tap" or "release"
};

template <class Record>
class PagedRowList : public RowListCore {
public:
    PagedRowList(Environment& env, PagedRowListOptions<Record> options)
        : RowListCore(env, options), options_(std::move(options)) {}

    const std::vector<std::shared_ptr<Record>>& records() const { return records_; }

protected:
    void request(int num, int page, std::function<void(bool, bool, Append)> arrived) override {
        options_.fetch(num, page, guard_.bind([this, arrived](const Result<Page>& r) {
            Page records;
            if (r.data)
                for (const auto& record : *r.data)
                    if (record) records.push_back(record);
            const bool empty = records.empty();
            // An answer without its list (the photo albums' missing envelope) brought nothing.
            arrived(r.result && r.data.has_value(), empty,
                    [this, records = std::move(records)](const AddRow& addRow) {
                        for (const auto& record : records) {
                            records_.push_back(record);
                            addRow(options_.rowHeight(*record));
                        }
                    });
        }));
    }
    std::size_t recordCount() const override { return records_.size(); }
    void clearRecords() override { records_.clear(); }
    void renderRecord(plat::TableRow& row, std::size_t n, double centreX) override {
        Record& record = *records_[n - 1];
        plat::DisplayObject* card = options_.buildCard(*row.view(), record);
        if (!card) return;
        card->setX(centreX - card->width() / 2);
        fadeInOnce(*card, record.hasShown);
    }
    void touchRecord(std::size_t n) override {
        if (options_.onOpen) options_.onOpen(*records_[n - 1]);
    }

private:
    using Page = typename PagedRowListOptions<Record>::Page;
    PagedRowListOptions<Record> options_;
    std::vector<std::shared_ptr<Record>> records_;
    Lifetime guard_;
};

}  // namespace vq
