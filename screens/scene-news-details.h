#pragma once
// scene-news-details: one news article, the article's own page in a web view, with
// "VOLTAR" above it and the share button below it. The news list passes the record and
// a top bar that stays on the stage while the screens slide.
#include <memory>
#include <string>
#include <vector>

#include "screens/section-screen.h"
#include "support/lifetime.h"

namespace plat {
class ScrollView;
class WebView;
struct WebViewEvent;
}  // namespace plat

namespace vq {

struct NewsItem;
class ArrowButton;

// The address the article is loaded from: always "?param_app=1" appended.
std::string articleAddress(const std::string& webURL);

// Whether a web view event leaves the article: a finished page that is not the article
// and comes from none of the ignored hosts (fragments found as plain text).
bool leavesArticle(const plat::WebViewEvent& event, const std::string& article,
                   const std::vector<std::string>& ignoredHosts);

// What the screen shows when it comes back without a record (back navigation passes none).
std::shared_ptr<NewsItem> sampleNewsRecord();

class SceneNewsDetails : public SectionScreen {
public:
    static const Section kSection;
    static constexpr double kWebViewSideShortfall = 30;
    static constexpr double kWebViewHeightShortfall = 270;

    explicit SceneNewsDetails(Context& ctx) : SectionScreen(ctx, kSection) {}
    ~SceneNewsDetails() override;

    ArrowButton* backButton() const { return back_; }
    plat::WebView* webView() const { return webView_.get(); }
    const std::string& article() const { return article_; }
    const std::shared_ptr<NewsItem>& record() const { return record_; }

protected:
    void build(const plat::SceneEvent& event) override;
    void willShow(const plat::SceneEvent& event) override;
    void didShow(const plat::SceneEvent& event) override;

private:
    void showNewsDetails(std::shared_ptr<NewsItem> record);
    void onUrlRequest(const plat::WebViewEvent& event);
    TopBar* passedTopBar(const plat::SceneEvent& event) const;

    ArrowButton* back_ = nullptr;
    plat::ScrollView* scroll_ = nullptr;
    std::shared_ptr<plat::WebView> webView_;
    std::shared_ptr<NewsItem> record_;
    std::string article_;
    Lifetime lifetime_;
};

}  // namespace vq
