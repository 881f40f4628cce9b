#pragma once
// The videos: video cards in a paged row list; a tapped video plays inside the screen in
// a web view under "VOLTAR". The back key, "VOLTAR" and the app's suspension close it.
#include <memory>

#include "content/video.h"
#include "lists/paged-row-list.h"
#include "platform/native/native.h"
#include "screens/section-screen.h"
#include "support/lifetime.h"

namespace plat {
class WebView;
}

namespace vq {

class ArrowButton;

class SceneVideos : public SectionScreen {
public:
    static constexpr double kRowGap = 10;

    explicit SceneVideos(Context& ctx) : SectionScreen(ctx, "scene-videos") {}

    void openVideo(const Video& video);
    void closeVideo();
    bool isVideoOpen() const { return webView_ != nullptr; }

    std::unique_ptr<PagedRowList<Video>> list;
    ArrowButton* btBack = nullptr;
    plat::WebView* webView() const { return webView_.get(); }

protected:
    void build(const plat::SceneEvent&) override;
    void didShow(const plat::SceneEvent&) override;
    void willHide(const plat::SceneEvent&) override;

private:
    void stopListening();

    std::shared_ptr<plat::WebView> webView_;
    plat::Native::ListenerId onSystemEvent_ = 0;
    Lifetime lifetime_;
};

}  // namespace vq
