#pragma once
// scene-direct-from-artist: the artist's posts from Facebook, Twitter and Instagram as one
// feed, ten post groups a page, on the paged card list; a pull-down shows the refreshing
// band for three seconds before page 1 is asked for again.
#include <memory>

#include "lists/paged-card-list.h"
#include "screens/section-screen.h"

namespace vq {

struct PostGroup;

class SceneDirectFromArtist : public SectionScreen {
public:
    static constexpr double kPullDelayMs = 3000;
    static constexpr double kListShortfall = 120;

    explicit SceneDirectFromArtist(Context& ctx) : SectionScreen(ctx, "scene-direct-from-artist") {}

    PagedCardList<PostGroup>* list() const { return list_.get(); }

protected:
    void build(const plat::SceneEvent& event) override;

private:
    std::unique_ptr<PagedCardList<PostGroup>> list_;
};

}  // namespace vq
