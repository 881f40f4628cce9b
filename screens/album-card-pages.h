#pragma once
// AlbumCardPages: the paged column of album cards that the discography's three segments and
// the lyrics list share, in a scroll view of its own: pages of the discography operation,
// cards 50/3 apart with a separator between the cards of one page on one white sheet,
// "CARREGAR MAIS" or the end text, and a pull-down refresh that replaces the cards (not
// the scroll view) once page 1 has arrived.
//
// A stand-in for the news list's PagedCardList until that one takes these variation
// points; its options are the points where these screens differ from the news list.
#include <functional>
#include <memory>
#include <string>

#include "service/class-album.h"
#include "service/lifetime.h"
#include "service/result.h"

namespace plat {
class Group;
class Image;
class Rect;
class ScrollView;
class Spinner;
struct ScrollEvent;
}  // namespace plat

namespace vq {

struct Context;
class Button;

class AlbumCardPages {
public:
    struct Options {
        plat::Group* parent = nullptr;  // the screen's view
        double top = 0, height = 0;     // the scroll view's extent
        std::string media = "album";    // the discography list asked for
        int pageSize = 10;
        std::string endText = "NÃO HÁ MAIS POSTS";
        // Which records of a page get a card (the lyrics list drops albums without lyrics);
        // "CARREGAR MAIS" follows a page with at least one.
        std::function<bool(const Album&)> keep;
        // One record's card, made in `into`; the pages place it.
        std::function<plat::Group*(plat::Group& into, const std::shared_ptr<Album>& album,
                                   plat::ScrollView& scroll)>
            buildCard;
        // After a page is shown, before its onDone: the screen removes its loading image.
        std::function<void()> afterPage;
        // Whether the screen's first load is running (a pull is ignored meanwhile).
        std::function<bool()> isLoading;
    };

    static constexpr double kCardGap = 50.0 / 3;
    static constexpr double kSeparatorGap = 20;
    static constexpr double kPullDistance = 50;
    static constexpr double kFadeMs = 400;
    static constexpr double kTopPadding = 10, kBottomPadding = 20;

    AlbumCardPages(Context& ctx, Options options);
    ~AlbumCardPages();
    AlbumCardPages(const AlbumCardPages&) = delete;
    AlbumCardPages& operator=(const AlbumCardPages&) = delete;

    // The next page, or page 1 again with reset; onDone once the page is shown.
    void getContent(std::function<void()> onDone = {}, bool reset = false);

    plat::ScrollView& scrollView() const { return *scrollView_; }
    plat::Group* content() const { return content_; }
    int page() const { return page_; }
    bool hasRequested() const { return page_ > 0; }
    const AlbumList& records() const { return records_; }
    Button* loadMoreButton() const { return loadMore_; }
    bool isRefreshing() const { return band_ != nullptr; }
    plat::Group* footer() const { return footer_; }

private:
    void respond(const Result<Discography>& answer, bool reset,
                 const std::function<void()>& onDone);
    void addCards(const AlbumList& page);
    void addFooter(bool hasMore);
    void removeFooter();
    void onScroll(const plat::ScrollEvent& event);
    void showRefreshingGroup();
    void hideRefreshingGroup();
    void newContent();

    Context& ctx;
    Options options_;
    int page_ = 0;
    AlbumList records_;
    plat::ScrollView* scrollView_ = nullptr;
    plat::Group* content_ = nullptr;
    plat::Rect* sheet_ = nullptr;  // the white background behind the cards
    plat::Group* footer_ = nullptr;
    Button* loadMore_ = nullptr;
    plat::Spinner* loadMoreSpinner_ = nullptr;
    plat::Group* band_ = nullptr;
    Lifetime lifetime_;
};

}  // namespace vq
