#pragma once
// AlbumCardPages: the discography's segments and the lyrics list as PagedCardLists of album
// cards. It sets the list's variation points for these screens: the discography operation
// and the media's list, the records kept (the lyrics list's albums with lyrics), the cards
// 50/3 apart with a rule between the cards of one page, one white sheet behind them, the
// fade of the whole list after every page, and a completion once a page is shown.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cards/album-entry.h"
#include "content/album.h"
#include "lists/paged-card-list.h"
#include "platform/display/weak-ref.h"

namespace plat {
class Group;
class Rect;
class ScrollView;
}  // namespace plat

namespace vq {

struct Context;
class SectionScreen;

// The player, the service and the lyric panel for the album cards of a screen; a lyric
// opens only while that screen is in front.
AlbumCardServices albumCardServices(Context& ctx, const SectionScreen& screen);

class AlbumCardPages {
public:
    struct Options {
        plat::Group* parent = nullptr;  // the screen's view
        double top = 0, height = 0;     // the scroll view's extent
        std::string media = "album";    // the discography list asked for
        std::string endText = "NÃO HÁ MAIS POSTS";
        // Which records of a page get a card; "CARREGAR MAIS" follows a page with one.
        std::function<bool(const Album&)> keep;
        // One record's card, made in `into` (no group: the record has no card).
        std::function<AlbumCard(plat::Group& into, const std::shared_ptr<Album>& album,
                                plat::ScrollView& scroll)>
            buildCard;
        // After every answer, before its onDone: the screen removes its loading image.
        std::function<void()> afterPage;
    };

    static constexpr double kCardGap = 50.0 / 3;
    static constexpr double kRuleGap = 20;
    static constexpr double kFadeMs = 400;

    AlbumCardPages(Context& ctx, Options options);

    // The next page, or page 1 again with reset; onDone once the page is shown.
    void getContent(std::function<void()> onDone = {}, bool reset = false);

    // The list's current scroll view (a refresh replaces it).
    plat::ScrollView& scrollView() const { return list_->scrollView(); }
    bool hasRequested() const { return list_->page() > 0; }
    const AlbumList& records() const { return list_->records(); }
    PagedCardList<Album>& list() const { return *list_; }
    // The top edge of the album's card in the list's content; nullopt when the list does
    // not hold that record (not loaded yet, or replaced by a refresh).
    std::optional<double> cardTop(const Album& album) const;

private:
    void fetch(int num, int page, PagedCardList<Album>::Done done);
    plat::Group* card(plat::Group& into, const std::shared_ptr<Album>& album,
                      plat::ScrollView& scroll);
    void decoratePage();
    void showRowsNear(const plat::NearView& near);

    Context& ctx;
    Options options_;
    std::unique_ptr<PagedCardList<Album>> list_;
    std::function<void()> nextOnDone_;  // handed to the request getContent is making
    // The last record of every page: no rule under its card, however often it is built.
    std::set<std::shared_ptr<Album>> lastOfPage_;
    // The built cards that make their rows as the view comes near them.
    std::vector<std::pair<plat::WeakRef<plat::Group>, std::function<void(const plat::NearView&)>>>
        following_;
    plat::WeakRef<plat::Rect> sheet_;
    Lifetime lifetime_;
};

}  // namespace vq
