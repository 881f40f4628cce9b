#pragma once
// scene-lyrics: the albums that have at least one song with a lyric, as album cards in
// their lyrics form (durations, "LETRA" tags, previews; no buy-track buttons), page by page.
#include <memory>

#include "platform/display/weak-ref.h"
#include "screens/album-card-pages.h"
#include "screens/section-screen.h"

namespace plat {
class Image;
}

namespace vq {

class SceneLyrics : public SectionScreen {
public:
    explicit SceneLyrics(Context& ctx) : SectionScreen(ctx, "scene-lyrics") {}

    // The next page (page 1 with reset); onDone once it is shown.
    void getContent(std::function<void()> onDone = {}, bool reset = false);
    AlbumCardPages& pages() const { return *pages_; }

    // An album with at least one track whose hasLyric is not false.
    static bool qualifies(const Album& album);

protected:
    void build(const plat::SceneEvent& event) override;
    void willShow(const plat::SceneEvent& event) override;
    void willHide(const plat::SceneEvent& event) override;

private:
    std::unique_ptr<AlbumCardPages> pages_;
    plat::WeakRef<plat::Image> loading_;
};

}  // namespace vq
