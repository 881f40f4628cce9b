/*
 * Checks three helpers: cutting a string at a separator, laying text out word by word in rows, and
 * loading remote pictures through a file cache. The text tests rest on fixed character widths, so
 * each position can be worked out by hand. The picture tests run against a local server that
 * counts its requests: a load returns a cached picture or a placeholder at once, and running time
 * forward brings in the download. That count tells a cache hit from a fetch and shows retries.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "content/remote-image.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "tests/content/service-fixture.h"
#include "tests/harness/loopback-server.h"
#include "toolkit/display-helpers.h"
#include "toolkit/text-format.h"

namespace vq::test {
namespace {

// ---- split and newText2 (headless fonts: a character is half the size wide) ----

TEST(Split, CutsAtEverySeparator) {
    // There is one piece more than there are separators, empty ones included: "a  b" has two
    // spaces and gives three pieces, and an empty text gives one empty piece.
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a b", {"a", "b"}}, {"a  b", {"a", "", "b"}}, {"ab", {"ab"}},
        {"", {""}},          {"a ", {"a", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, ' '), c.pieces) << c.text;
    // Pieces are added behind those already in the list passed as third argument.
    EXPECT_EQ(split("c", ' ', {"x"}), (std::vector<std::string>{"x", "c"}));
}

class Text2 : public ServiceTest {
protected:
    TextBlock* block(const char* text, double width, plat::Align align = plat::Align::Left) {
        Text2Options o;
        o.text = text;
        o.fontSize = 10;  // 5 units a character, rows 12 high
        o.width = width;
        o.align = align;
        return newText2(*ctx, o);
    }
    // Joins the words of a row with bars so that empty words show: "ab", "" and "cd" give
    // "ab||cd". The casts rely on each child of a row being a group that holds its text at index
    // 1.
    static std::vector<std::string> rowTexts(const TextBlock& b) {
        std::vector<std::string> rows;
        for (const plat::Group* row : b.rows()) {
            std::string text;
            for (const auto& word : row->children()) {
                auto* group = static_cast<plat::Group*>(word.get());
                if (!text.empty()) text += '|';
                text += static_cast<plat::Text*>(group->child(1))->text();
            }
            rows.push_back(text);
        }
        return rows;
    }
};

TEST_F(Text2, LaysWordsIntoRows) {
    // At 5 units a character, a width of 22 holds four characters (20). "abcdefghij" is therefore
    // cut 4, 4 and 2, and the parts count as separate words, joined by spaces in getText. Rows are
    // counted apart from words: "abcde" at width 21 has three rows, the first empty, but two
    // words.
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> rows;
        int words;
        const char* joined;
    } cases[] = {
        {"ab cd\nef", 100, {"ab|cd", "ef"}, 3, "ab cd ef"},             // a text line always breaks
        {"ab  cd", 100, {"ab||cd"}, 3, "ab  cd"},                       // an empty word of its own
        {"abcdefghij", 22, {"abcd", "efgh", "ij"}, 3, "abcd efgh ij"},  // a long word is cut
        {"abcd ef", 22, {"abcd", "ef"}, 2, "abcd ef"},
        {"abcde", 21, {"", "abcd", "e"}, 2, "abcd e"},    // too wide for row 1 even after the cut
        {"ããããããã", 22, {"ãããã", "ããã"}, 2, "ãããã ããã"},  // cut between whole characters
        {"ab\nabcdefghij", 22, {"ab", "abcd", "efgh", "ij"}, 4, "ab abcd efgh ij"},
    };
    for (const auto& c : cases) {
        TextBlock* b = block(c.text, c.width);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(rowTexts(*b), c.rows) << c.text;
        EXPECT_EQ(b->getWordCount(), c.words) << c.text;
        EXPECT_EQ(b->getText(), c.joined) << c.text;
    }
}

TEST_F(Text2, PlacesWordsAndAlignsRows) {
    TextBlock* left = block("aaaa bb", 100);
    EXPECT_EQ(left->words()[1].object->x(), 22);  // 20 + the 2-unit gap
    // Rows align against the widest row, not the width asked for. "aaaa" is 20 wide and "bb" 10,
    // so centring gives (20 - 10) / 2 = 5 and right alignment 10; measured against 22 they would
    // be 6 and 12.
    struct Case {
        plat::Align align;
        double secondRowX;
    } cases[] = {{plat::Align::Left, 0}, {plat::Align::Center, 5}, {plat::Align::Right, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextBlock* b = block("aaaa bb", 22, c.align);
        ASSERT_EQ(b->rows().size(), 2u);
        EXPECT_EQ(b->rows()[0]->x(), 0);
        EXPECT_EQ(b->rows()[1]->x(), c.secondRowX);
        EXPECT_EQ(b->rows()[1]->y(), 12);
    }
}

TEST_F(Text2, AddWordReportsHowMuchTheBlockGrew) {
    Text2Options o;
    o.text = "aaaa";
    o.fontSize = 10;
    o.width = 22;
    o.spaceBetweenLines = 3;
    TextBlock* full = newText2(*ctx, o);
    EXPECT_EQ(full->addWord("b"), 15);  // a new row of 12 and the gap
    // "aa" takes 10 units, and the gap of 2 plus "b" makes 17, which still fits in 22, so the
    // block does not grow.
    o.text = "aa";
    TextBlock* room = newText2(*ctx, o);
    EXPECT_EQ(room->addWord("b"), 0);
    EXPECT_EQ(room->getText(), "aa b");
    // addWord does not cut: a word wider than a row stays whole on a row of its own.
    EXPECT_GT(room->addWord("abcdefghij"), 0);
    EXPECT_EQ(room->getWordCount(), 3);
}

TEST_F(Text2, WithoutATextMakesNothing) {
    Text2Options o;
    EXPECT_EQ(newText2(*ctx, o), nullptr);
}

TEST_F(Text2, TappedWordReachesTheListenerWithItsPosition) {
    std::vector<std::pair<int, std::string>> taps;
    Text2Options o;
    o.text = "um dois";
    o.fontSize = 10;
    // The id is the word's place in the block counted from 1, so "dois" reports 2, while words()
    // counts from 0.
    o.listener = [&](const WordTap& tap) { taps.emplace_back(tap.id, tap.target->text()); };
    TextBlock* b = newText2(*ctx, o);
    b->setPosition(20, 100);
    ASSERT_TRUE(tapText("dois"));
    EXPECT_EQ(taps, (std::vector<std::pair<int, std::string>>{{2, "dois"}}));
    b->setTextColor(1, 0, 0);
    EXPECT_EQ(b->words()[0].word->fillColor(), (plat::Color{1, 0, 0, 1}));
}

// ---- the remote picture cache ----

// Serves pictures: /img/<w>x<h>/<name> a PNG of that size, /fail/<name> always 404.
class PictureServer {
public:
    // Each handler counts its request before answering, so failures are counted like pictures. The
    // name after the size is free, which lets a test pick its own cache file:
    // /img/400x600/capa.png is 400 wide and 600 high.
    PictureServer() {
        server_.Get(R"(/img/(\d+)x(\d+)/.*)", [this](const httplib::Request& q,
                                                     httplib::Response& s) {
            ++hits;
            s.set_content(pngBytes(std::stoi(q.matches[1]), std::stoi(q.matches[2])), "image/png");
        });
        server_.Get(R"(/fail/.*)", [this](const httplib::Request&, httplib::Response& s) {
            ++hits;
            s.status = 404;
        });
        // A login page or an error text served as a picture: a download that succeeds
        // but brings no picture.
        server_.Get(R"(/page/.*)", [this](const httplib::Request&, httplib::Response& s) {
            ++hits;
            s.set_content("<html>no picture here</html>", "text/html");
        });
        server_.serve();
    }
    ~PictureServer() { server_.close(); }
    std::string url(const std::string& path) const { return server_.url(path); }
    // Atomic because the handlers run on the server's threads while the test reads and resets it.
    std::atomic<int> hits{0};

private:
    plat::test::LoopbackServer server_;
};

class RemoteImages : public ServiceTest {
protected:
    RemoteImages() { parent = display->stage().newGroup(); }

    // Puts a file where the loader looks for a finished download, under the name derived from the
    // address. The stream is a temporary, so the file is closed by the end of the statement and
    // can be read at once.
    void cache(const std::string& url, const std::string& bytes) {
        std::ofstream(files->pathFor(getFilenameFromURL(url), plat::Directory::Temporary),
                      std::ios::binary)
            << bytes;
    }
    // Looks at direct children and returns the first picture, or null while there are just
    // placeholders.
    plat::Image* imageIn(const plat::Group& g) const {
        for (const auto& child : g.children()) {
            if (child->kind() == plat::Kind::Image) return static_cast<plat::Image*>(child.get());
        }
        return nullptr;
    }
    // A removed object is freed with the next frame: it is asked about through a weak
    // reference, never through the pointer it had.
    static bool gone(const plat::WeakRef<plat::DisplayObject>& shown) {
        return !shown || shown->isRemoved();
    }

    PictureServer pictures;
    plat::Group* parent = nullptr;
};

TEST_F(RemoteImages, CacheHitIsThePictureAtOnceAtTheRecordsSize) {
    std::string url = pictures.url("/img/400x600/capa.png");
    cache(url, pngBytes(400, 600));
    plat::DisplayObject* shown = loadImageFromInternet(*ctx, parent, {url, 100, 150});
    ASSERT_EQ(shown->kind(), plat::Kind::Image);
    EXPECT_EQ(shown->width(), 100);
    EXPECT_EQ(shown->height(), 150);
    EXPECT_EQ(shown->parent(), parent);
    // No request reached the server, so the picture came from the file alone.
    EXPECT_EQ(pictures.hits, 0);
}

TEST_F(RemoteImages, MissShowsAPlaceholderThatThePictureReplacesWhereItIsNow) {
    std::string url = pictures.url("/img/200x100/foto.png");
    plat::DisplayObject* placeholder = loadImageFromInternet(*ctx, parent, {url, 100, 50});
    const plat::WeakRef<plat::DisplayObject> placeholderRef(placeholder);
    ASSERT_EQ(placeholder->kind(), plat::Kind::Group);
    EXPECT_EQ(placeholder->width(), 100);
    EXPECT_EQ(placeholder->height(), 50);
    // The caller scales and moves it before the picture arrives.
    placeholder->setScale(0.5, 0.5);
    placeholder->setPosition(30, 40);
    advance();
    plat::Image* image = imageIn(*parent);
    ASSERT_NE(image, nullptr);
    // The picture takes over the placeholder's scale as well as its place: 100 * 0.5 = 50 and 50 *
    // 0.5 = 25.
    EXPECT_EQ(image->width() * image->xScale(), 50);
    EXPECT_EQ(image->height() * image->yScale(), 25);
    EXPECT_EQ(image->x(), 30);
    EXPECT_EQ(image->y(), 40);
    // The picture fades in, so it is still partly transparent here and opaque 600 ms later.
    EXPECT_LT(image->alpha(), 1);
    advance(600);
    EXPECT_EQ(image->alpha(), 1);
    EXPECT_TRUE(gone(placeholderRef));
    EXPECT_EQ(pictures.hits, 1);

    // The file is in the cache now: the next request is a hit.
    EXPECT_EQ(loadImageFromInternet(*ctx, parent, {url, 100, 50})->kind(), plat::Kind::Image);
    EXPECT_EQ(pictures.hits, 1);
}

TEST_F(RemoteImages, SameAddressTwiceBeforeItArrivesFillsBothPlaceholders) {
    std::string url = pictures.url("/img/20x20/twice.png");
    const plat::WeakRef<plat::DisplayObject> first(
        loadImageFromInternet(*ctx, parent, {url, 20, 20}));
    plat::DisplayObject* second = loadImageFromInternet(*ctx, parent, {url, 20, 20});
    const plat::WeakRef<plat::DisplayObject> secondRef(second);
    second->setPosition(100, 0);
    advance(600);
    // A request under way is not shared: each placeholder makes its own and is replaced at its own
    // position.
    EXPECT_EQ(pictures.hits, 2);
    EXPECT_TRUE(gone(first));
    EXPECT_TRUE(gone(secondRef));
    std::vector<double> xs;
    for (const auto& child : parent->children()) xs.push_back(child->x());
    EXPECT_EQ(xs, (std::vector<double>{0, 100}));
}

TEST_F(RemoteImages, InvertedRecordScalesThePictureUniformly) {
    plat::DisplayObject* placeholder =
        loadImageFromInternet(*ctx, parent, {pictures.url("/img/400x600/p.png"), 300, 200});
    (void)placeholder;
    advance();
    plat::Image* image = imageIn(*parent);
    ASSERT_NE(image, nullptr);
    // The record says 300 by 200, but the file is upright. Fitting each side separately would give
    // 300 / 400 across and 200 / 600 down and distort it, so both axes use the height's ratio.
    EXPECT_DOUBLE_EQ(image->xScale(), 200.0 / 600.0);
    EXPECT_DOUBLE_EQ(image->yScale(), 200.0 / 600.0);
}

TEST_F(RemoteImages, CorruptCacheFileCountsAsAMiss) {
    std::string url = pictures.url("/img/40x40/icone.png");
    std::string whole = pngBytes(40, 40);
    // The start of the file stays intact, so a check that read just the header would take it for a
    // whole picture.
    cache(url, whole.substr(0, whole.size() - 10));  // cut short
    EXPECT_EQ(loadImageFromInternet(*ctx, parent, {url, 40, 40})->kind(), plat::Kind::Group);
    advance();
    EXPECT_EQ(pictures.hits, 1);
    EXPECT_NE(imageIn(*parent), nullptr);
}

TEST_F(RemoteImages, FailedDownloadIsRetriedOnceInTheWholeRun) {
    // A 404 and a successful answer that is no picture must behave alike. Both names end in x.png,
    // yet each address gets a retry of its own.
    for (const char* path : {"/fail/x.png", "/page/x.png"}) {
        SCOPED_TRACE(path);
        pictures.hits = 0;
        std::string url = pictures.url(path);
        const plat::WeakRef<plat::DisplayObject> first(
            loadImageFromInternet(*ctx, parent, {url, 40, 40}));
        advance(50);
        EXPECT_EQ(pictures.hits, 1);
        // The clock now stands at 150 ms, past the retry delay; the further second shows that no
        // third attempt follows.
        advance(100);
        EXPECT_EQ(pictures.hits, 2);  // 100 ms later, once
        advance(1000);
        EXPECT_EQ(pictures.hits, 2);
        EXPECT_FALSE(gone(first));  // the placeholder stays
        EXPECT_EQ(imageIn(*parent), nullptr) << "nothing is shown broken";

        loadImageFromInternet(*ctx, parent, {url, 40, 40});
        advance(1000);
        EXPECT_EQ(pictures.hits, 3) << "already retried in this run: no second retry";
    }
}

// A screen that asks for one picture while it is being created, as section screens do.
class PictureScene : public plat::Scene {
public:
    // The address is kept by value because create runs later, when the scene is first shown; the
    // context is a reference and must outlive the scene.
    PictureScene(Context& ctx, std::string url) : ctx_(ctx), url_(std::move(url)) {}
    void create(const plat::SceneEvent&) override {
        loadImageFromInternet(ctx_, view, {url_, 40, 40});
    }

private:
    Context& ctx_;
    std::string url_;
};

TEST_F(RemoteImages, PictureShowsOnlyWhileItsScreenIsShown) {
    registerBlankScene("scene-agenda");
    struct Case {
        const char* scene;
        bool leftBeforeArrival;
        bool shown;
    } cases[] = {
        {"scene-news", false, true},  // asked while the screen is created: not yet current
        {"scene-videos", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string url = pictures.url(std::string("/img/40x40/") + c.scene + ".png");
        // The factory copies the address, since it may run after this statement. Registration has
        // to come before gotoScene asks for the scene by name.
        scenes->registerScene(c.scene,
                              [this, url] { return std::make_unique<PictureScene>(*ctx, url); });
        scenes->gotoScene(c.scene, plat::GotoOptions{"", 0, {}, false, false});
        // No time has been run forward yet, so the screen is left while its picture is still on
        // the way.
        if (c.leftBeforeArrival)
            scenes->gotoScene("scene-agenda", plat::GotoOptions{"", 0, {}, false, false});
        advance(500);
        EXPECT_EQ(imageIn(*scenes->getScene(c.scene)->view) != nullptr, c.shown);
        // The file stays for the next visit, which draws it at once.
        EXPECT_EQ(loadImageFromInternet(*ctx, parent, {url, 40, 40})->kind(), plat::Kind::Image);
    }

    // A placeholder removed before its picture arrives is left alone as well.
    plat::DisplayObject* gone =
        loadImageFromInternet(*ctx, parent, {pictures.url("/img/8x8/g.png"), 8, 8});
    // Removed before time moves on, so the download finishes with no placeholder left to replace.
    gone->removeSelf();
    advance();
    // One request for each of the two screens and one for the removed placeholder; the repeat
    // loads above came from the cache.
    EXPECT_EQ(pictures.hits, 3);
}

TEST_F(RemoteImages, WithoutAddressOnlyAPlaceholder) {
    plat::DisplayObject* shown = loadImageFromInternet(*ctx, parent, RemoteImage{});
    ASSERT_EQ(shown->kind(), plat::Kind::Group);
    // A record with no address and no size gets a placeholder of 40 by 40.
    EXPECT_EQ(shown->width(), 40);
    EXPECT_EQ(shown->height(), 40);
    RemoteImageFlags sizeEstimate;
    // This flag holds back the download even though the address is valid.
    sizeEstimate.placeholderOnly = true;
    plat::DisplayObject* estimate =
        loadImageFromInternet(*ctx, parent, {pictures.url("/img/8x8/e.png"), 8, 8}, sizeEstimate);
    EXPECT_EQ(estimate->kind(), plat::Kind::Group);
    // Gives a request that should not exist the time to show up before the counts are read.
    advance();
    EXPECT_EQ(pictures.hits, 0);
    EXPECT_TRUE(http.requested.empty());
}

}  // namespace
}  // namespace vq::test
