#pragma once
// scene-preview: the albums that have a music preview, ten a page, on the paged card list.
// Tapping a card opens the preview player on that card's page, at its position.
#include <map>
#include <memory>

#include "content/album.h"
#include "lists/paged-card-list.h"
#include "screens/section-screen.h"
#include "support/lifetime.h"

namespace vq {

class PreviewCard;

class ScenePreview : public SectionScreen {
public:
    static constexpr double kPressedMs = 75;

    explicit ScenePreview(Context& ctx) : SectionScreen(ctx, "scene-preview") {}

    PagedCardList<Album>* list() const { return list_.get(); }

protected:
    void build(const plat::SceneEvent& event) override;
    void didShow(const plat::SceneEvent& event) override;

private:
    void openPlayer(PreviewCard& card, std::shared_ptr<const AlbumList> page, int index);

    std::unique_ptr<PagedCardList<Album>> list_;
    // The page each record came with: its card opens the player on it, however often the
    // list builds the card. The page holds its albums, so a key outlives its entry.
    std::map<const Album*, std::shared_ptr<const AlbumList>> pageOf_;
    Lifetime lifetime_;
};

}  // namespace vq
