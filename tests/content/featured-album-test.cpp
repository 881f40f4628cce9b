#include "content/featured-album.h"

#include <utility>

#include <gtest/gtest.h>

#include "tests/content/service-fixture.h"

namespace vq {
namespace {

TEST(FeaturedAlbumImageKey, NearestVariantToTheScreenPixelWidth) {
    auto variant = [](double w) {
        return RemoteImage{"http://h/" + std::to_string(w) + ".jpg", w, w};
    };
    const std::vector<std::pair<std::string, RemoteImage>> variants = {{"thumbnail", variant(320)},
                                                                       {"@1x", variant(640)},
                                                                       {"@2x", variant(1080)},
                                                                       {"@3x", variant(1242)}};
    struct Case {
        double screen;
        const char* key;
    } cases[] = {
        {1080, "@2x"}, {750, "@1x"},  {320, "thumbnail"}, {100, "thumbnail"},
        {1242, "@3x"}, {4000, "@3x"}, {480, "thumbnail"}};  // 480: a tie, the first examined wins
    for (const auto& c : cases)
        EXPECT_EQ(FeaturedAlbum::chooseImageKey(variants, c.screen), c.key) << c.screen;

    // A variant without a width counts as 0 wide; no variants give no key.
    const std::vector<std::pair<std::string, RemoteImage>> partial = {
        {"@1x", {"http://h/a.jpg", {}, {}}}, {"@2x", variant(1080)}};
    EXPECT_EQ(FeaturedAlbum::chooseImageKey(partial, 10), "@1x");
    EXPECT_EQ(FeaturedAlbum::chooseImageKey({}, 1080), "");
}

// Downloads that complete only when the test lets them, one by one.
class HeldDownloads final : public plat::Http {
public:
    explicit HeldDownloads(plat::Http& inner) : inner_(inner) {}
    void request(const std::string& method, const std::string& url,
                 const plat::HttpHeaders& headers, const std::string& body, int timeoutMs,
                 Completion onComplete) override {
        inner_.request(method, url, headers, body, timeoutMs, std::move(onComplete));
    }
    void download(const std::string& url, const std::filesystem::path& dir,
                  const std::string& fileName, DownloadCompletion onComplete) override {
        inner_.download(url, dir, fileName,
                        [this, url, done = std::move(onComplete)](const plat::DownloadResult& r) {
                            held.push_back({url, [done, r] { done(r); }});
                        });
    }
    // Lets every held download of url end (a retry comes back as a new one).
    void release(const std::string& url) {
        for (std::size_t i = 0; i < held.size(); ++i)
            if (held[i].first == url && held[i].second) std::exchange(held[i].second, {})();
    }
    std::vector<std::pair<std::string, std::function<void()>>> held;

private:
    plat::Http& inner_;
};

class FeaturedAlbumPictures : public test::ServiceTest {};

TEST_F(FeaturedAlbumPictures, AreBothWaitedForBeforeTheAlbumIsDone) {
    HeldDownloads held(http);
    platform.http = &held;
    auto album = std::make_shared<FeaturedAlbum>(*ctx->SERVER, 1080, ctx->print);
    int done = 0;
    album->download([&] { ++done; });
    for (int i = 0; i < 10 && held.held.size() < 2; ++i) advance();
    ASSERT_EQ(held.held.size(), 2u) << "the thumbnail and the picture for the screen";
    EXPECT_FALSE(album->title.empty());
    const std::string first = held.held[0].first, second = held.held[1].first;
    EXPECT_NE(first, second);
    // The first picture ends, its retry included (these files are no PNGs to this
    // fixture, so each is tried twice).
    for (int i = 0; i < 3; ++i) {
        held.release(first);
        advance(ImageCache::kRetryDelayMs + 50);
    }
    EXPECT_EQ(done, 0) << "one picture is not both";
    for (int i = 0; i < 3; ++i) {
        held.release(second);
        advance(ImageCache::kRetryDelayMs + 50);
    }
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace vq
