#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <future>
#include <optional>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/picture-cache.h"

namespace plat::qt {
namespace {

namespace fs = std::filesystem;

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication(true);
        file = (fs::temp_directory_path() / ("vq-picture-" + std::to_string(::getpid()) + ".png"))
                   .string();
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(QString::fromStdString(file)));
    }
    void TearDown() override { fs::remove(file); }
    std::string file;
};

TEST_F(PictureCacheTest, WorkersDecodeAndTheUiThreadHearsOfIt) {
    std::vector<std::function<void()>> posted;
    PictureCache cache([&](std::function<void()> fn) { posted.push_back(std::move(fn)); });
    int ready = 0;
    cache.onDecoded = [&] { ++ready; };

    EXPECT_FALSE(cache.get(file, QSize(40, 20)));  // started, not there yet
    EXPECT_FALSE(cache.get(file, QSize(40, 20)));  // not started twice
    // Counted while it decodes: what is asked for ahead cannot outgrow the budget once
    // it lands (and have the next frame drop what was just made).
    EXPECT_EQ(cache.bytes(), std::size_t(40 * 20 * 4));
    cache.finishPending();
    EXPECT_EQ(cache.bytes(), std::size_t(40 * 20 * 4));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(ready, 0);  // only when the UI thread runs what was posted
    posted.front()();
    EXPECT_EQ(ready, 1);
    auto image = cache.get(file, QSize(40, 20));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(40, 20));
    EXPECT_EQ(image->pixel(10, 10), 0xffff0000);
}

// A decode counts as pending until its news is in the UI thread's queue: whoever sees none
// pending and then runs the queue has every picture that was under way.
TEST_F(PictureCacheTest, ADecodeIsPendingUntilItsNewsIsQueued) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<int> pendingWhenPosted;
    PictureCache* watched = nullptr;
    PictureCache cache([&](std::function<void()>) {
        pendingWhenPosted.push_back(watched->pendingDecodes());
        released.wait();
    });
    watched = &cache;
    EXPECT_EQ(cache.pendingDecodes(), 0);
    cache.get(file, QSize(40, 20));
    cache.get(file, QSize(40, 20));
    cache.get(file, QSize(20, 10));
    EXPECT_EQ(cache.pendingDecodes(), 2) << "one per picture, however often it is asked for";
    release.set_value();
    cache.finishPending();
    EXPECT_EQ(cache.pendingDecodes(), 0);
    EXPECT_EQ(pendingWhenPosted, (std::vector<int>{2, 1}));
}

TEST_F(PictureCacheTest, SharesPicturesAndTrimsOnlyUnusedOnes) {
    PictureCache cache;  // decodes in the caller
    auto a = cache.get(file, QSize(100, 100));
    auto b = cache.get(file, QSize(100, 100));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->cacheKey(), b->cacheKey());
    EXPECT_NE(cache.get(file, QSize(50, 50))->cacheKey(), a->cacheKey());

    cache.trim(0);  // the 100 x 100 one is still held here
    EXPECT_EQ(cache.bytes(), std::size_t(a->sizeInBytes()));

    auto missing = cache.get("/nonexistent/picture.png", QSize(10, 10));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isNull());
}

TEST_F(PictureCacheTest, CountsPicturesDecodedAgainAfterTheyWent) {
    PictureCache cache;
    struct Step {
        const char* what;
        bool trimFirst;
        int decoded, again;
    };
    const Step steps[] = {{"first", false, 1, 0},
                          {"held: not decoded", false, 1, 0},
                          {"trimmed, then asked for", true, 2, 1},
                          {"held again", false, 2, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.trimFirst) cache.trim(0);
        ASSERT_TRUE(cache.get(file, QSize(30, 30)));
        EXPECT_EQ(cache.decodes().decoded, s.decoded);
        EXPECT_EQ(cache.decodes().again, s.again);
    }
}

// Of the pictures nothing shows any more, the latest used stay up to the spare; a held
// one never goes and does not count.
TEST_F(PictureCacheTest, KeepsTheLatestPicturesLetGoUpToTheSpare) {
    const QSize sizes[] = {{10, 10}, {10, 20}, {10, 30}};  // 400, 800, 1200 bytes, used in order
    struct Case {
        const char* what;
        std::size_t spare;
        bool holdMiddle;
        std::vector<bool> kept;
    };
    const Case cases[] = {{"room for all", 2400, false, {true, true, true}},
                          {"the oldest goes", 2000, false, {false, true, true}},
                          {"only the latest", 1200, false, {false, false, true}},
                          {"no spare", 0, false, {false, false, false}},
                          {"a held one stays", 0, true, {false, true, false}},
                          {"and is not counted", 1200, true, {false, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureCache cache;
        std::optional<QImage> held;
        for (int i = 0; i < 3; ++i) {
            auto image = cache.get(file, sizes[i]);
            ASSERT_TRUE(image);
            if (i == 1 && c.holdMiddle) held = image;
        }
        cache.trimLetGo(c.spare);
        for (int i = 0; i < 3; ++i) {
            const int again = cache.decodes().again;
            cache.get(file, sizes[i]);
            EXPECT_EQ(cache.decodes().again == again, c.kept[std::size_t(i)]) << "picture " << i;
        }
    }
}

// A picture decoded ahead lands before anything draws it: it is not one let go.
TEST_F(PictureCacheTest, APictureDecodedAheadIsKeptUntilItIsHandedOut) {
    std::vector<std::function<void()>> posted;
    PictureCache cache([&](std::function<void()> fn) { posted.push_back(std::move(fn)); });
    EXPECT_FALSE(cache.get(file, QSize(40, 20)));
    cache.finishPending();
    cache.trimLetGo(0);
    EXPECT_EQ(cache.bytes(), std::size_t(40 * 20 * 4));
    EXPECT_TRUE(cache.get(file, QSize(40, 20)));  // handed out, and let go at once
    cache.trimLetGo(0);
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace plat::qt
