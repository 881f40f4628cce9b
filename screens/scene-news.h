#pragma once
// scene-news: the artist's news, ten a page, on the paged card list; a card's
// "VER NOTÍCIA COMPLETA" slides to the article (scene-news-details).
#include <memory>

#include "lists/paged-card-list.h"
#include "screens/section-screen.h"

namespace vq {

struct NewsItem;

// What the details screen receives from the list.
inline constexpr const char* kNewsDetailsScene = "scene-news-details";
inline constexpr const char* kParamTopBar = "topBar";
inline constexpr const char* kParamNewsObj = "newsObj";
inline constexpr double kNewsDetailsSlideMs = 400;

class SceneNews : public SectionScreen {
public:
    explicit SceneNews(Context& ctx) : SectionScreen(ctx, "scene-news") {}

    PagedCardList<NewsItem>* list() const { return list_.get(); }
    void openNewsDetails(const std::shared_ptr<NewsItem>& item);

protected:
    void build(const plat::SceneEvent& event) override;
    void didShow(const plat::SceneEvent& event) override;

private:
    std::unique_ptr<PagedCardList<NewsItem>> list_;
};

}  // namespace vq
