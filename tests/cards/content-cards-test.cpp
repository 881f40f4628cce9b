/*
 * Checks the radio, preview and direct-from-artist cards by what they show and what a tap on them
 * does. Texts are found by walking the display tree, so most checks do not depend on how a card
 * nests its parts. The shared fixture first puts placeholder pictures into the image cache and
 * collects analytics lines in events; a derived fixture adds a sample group with one post. Tests
 * then build a card, look up texts or buttons, tap by position, and compare the opened links,
 * shares and logged lines.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cards/direct-from-artist-entry.h"
#include "cards/event-entry.h"
#include "cards/news-entry.h"
#include "cards/photo-entry.h"
#include "cards/preview-entry.h"
#include "cards/radio-entry.h"
#include "cards/refreshing-group.h"
#include "cards/video-entry.h"
#include "content/album.h"
#include "content/social-post.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/files/files.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"
#include "toolkit/environment.h"
#include "toolkit/text-format.h"

namespace vq::test {
namespace {

// Every visible text of a card, in drawing order.
void collectTexts(const plat::DisplayObject& obj, std::vector<const plat::Text*>& out) {
    // Returning here skips the children too, so a text inside a hidden group is left out even if
    // the text itself is visible.
    if (!obj.isVisible()) return;
    if (obj.kind() == plat::Kind::Text) out.push_back(static_cast<const plat::Text*>(&obj));
    // Unlike a comparison of kind(), the cast also accepts classes derived from Group, whose
    // children are then searched as well.
    if (const auto* g = dynamic_cast<const plat::Group*>(&obj))
        for (const auto& child : g->children()) collectTexts(*child, out);
}

// The pointers belong to the card's tree and must not be used after the card is removed.
std::vector<const plat::Text*> textsOf(const plat::DisplayObject& card) {
    std::vector<const plat::Text*> out;
    collectTexts(card, out);
    return out;
}

// Matches the whole text exactly, line breaks included, and returns the first match in drawing
// order or null. "COMPRAR" alone would not find "COMPRAR CD".
const plat::Text* findText(const plat::DisplayObject& card, const std::string& text) {
    for (const auto* t : textsOf(card))
        if (t->text() == text) return t;
    return nullptr;
}

// The constructor runs before each test, so every test starts with the three pictures cached and
// the store name set.
class ContentCards : public EnvironmentTest {
protected:
    ContentCards() {
        env.storeName = "iTunes";
        // The sink captures this and appends to the fixture's own events, so a test can count the
        // lines its taps caused.
        env.analytics.setSink([this](const std::string& e) { events.push_back(e); });
        for (const char* url : {kCover, kAvatar, kPicture}) {
            // The file and the cache entry must share this name, which getFilenameFromURL derives
            // from the address; a name built any other way could miss the entry.
            const std::string name = getFilenameFromURL(url);
            // Only the JPEG start and end markers with blanks between them: a file that exists but
            // holds no picture data.
            plat::Files::writeText(files->pathFor(name, plat::Directory::Temporary),
                                   std::string("\xFF\xD8") + std::string(16, ' ') + "\xFF\xD9");
            core.images.add(plat::Directory::Temporary, name, {30, 30});
        }
    }
    // Pictures already in the image cache (this platform has no network).
    static constexpr const char* kCover = "http://127.0.0.1:1/media/img/a-300x300.jpg";
    static constexpr const char* kAvatar = "http://127.0.0.1:1/media/img/avatar-80x80.jpg";
    static constexpr const char* kPicture = "http://127.0.0.1:1/media/img/p-500x300.jpg";
    // Taps by position, not by calling a listener, so the touch reaches whatever lies at the
    // object's centre. The object must already be laid out, and time is advanced before the caller
    // reads the result.
    void tapOn(const plat::DisplayObject& obj) {
        const auto b = obj.contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        advance(100);
    }
    // Both purchase links are filled in; tests that need a button hidden empty the link
    // afterwards.
    static Album album(std::map<std::string, std::string> radios) {
        Album a;
        a.title = "Maré Alta";
        a.artist = "Velimar Quostra";
        a.image = RemoteImage{kCover, 300, 300};
        a.radios = std::move(radios);
        a.buyDigitalAlbumURL = "http://store/digital";
        a.buyDiscURL = "http://shop/cd";
        return a;
    }
};

TEST_F(ContentCards, RadioServicesInTheirOrderThreeToARow) {
    // This is the order the buttons must have. std::map sorts its keys and would begin with
    // applemusic, so a card that simply walked the map would fail the nine-service case.
    const std::string all[] = {"deezer", "spotify", "rhapsody",     "musickey",       "applemusic",
                               "rdio",   "napster", "claromusicas", "googleplaymusic"};
    std::map<std::string, std::string> nine;
    for (const auto& key : all) nine[key] = "http://radio/" + key;
    struct Case {
        const char* name;
        std::map<std::string, std::string> radios;
        std::vector<std::string> ids;
        std::vector<int> rows;  // row of each button, from 0
    } cases[] = {
        {"two",
         {{"googleplaymusic", "http://radio/g"}, {"spotify", "http://radio/s"}},
         {"Spotify", "GooglePlayMusic"},
         {0, 0}},
        {"nine",
         nine,
         {"Deezer", "Spotify", "Rhapsody", "MusicKey", "AppleMusic", "Rdio", "Napster",
          "ClaroMusicas", "GooglePlayMusic"},
         {0, 0, 0, 1, 1, 1, 2, 2, 2}},
        {"an empty link is not offered",
         {{"deezer", ""}, {"rdio", "http://radio/r"}},
         {"Rdio"},
         {0}},
        {"none", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = radioEntry(env, album(c.radios), nullptr);
        // The heading is expected in every case, even when there is no service under it.
        EXPECT_NE(findText(*card, "OUÇA AGORA NO"), nullptr);
        // The loop below indexes services by the expected ids, so a wrong count has to stop the
        // test first.
        ASSERT_EQ(card->services.size(), c.ids.size());
        double firstRowY = 0;
        // With deezer's link empty, Rdio becomes services[0] and must open the first row; a
        // skipped service leaves no hole.
        for (size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(card->services[i]->id, c.ids[i]);
            const auto b = card->services[i]->contentBounds();
            // Rows are measured from the first button, so the test does not care how far down the
            // card the services begin.
            if (i == 0) firstRowY = b.yMin;
            // The distance from row to row is the button height plus 8. With buttons 40 high and
            // the first row at 100, the third row is expected at 196.
            const double rowHeight = b.height() + 8;
            EXPECT_NEAR(b.yMin, firstRowY + c.rows[i] * rowHeight, 0.5) << c.ids[i];
            if (i % 3 == 0) {
                // Every row starts under the cover's left edge.
                EXPECT_NEAR(b.xMin, card->_image->contentBounds().xMin, 0.5);
            }
        }
        // The closing line lies under the last service.
        if (!card->services.empty()) {
            EXPECT_GT(card->line->contentBounds().yMin,
                      card->services.back()->contentBounds().yMax);
        }
        card->removeSelf();
    }
}

TEST_F(ContentCards, AServiceButtonOpensItsLinkAndLogsItsName) {
    auto* card = radioEntry(
        env, album({{"spotify", "http://radio/s"}, {"googleplaymusic", "http://radio/g"}}),
        nullptr);
    ASSERT_EQ(card->services.size(), 2u);
    // Index 1 is GooglePlayMusic, although the map holds that key before spotify; the tap checks
    // that link and button stay paired after ordering.
    tapOn(*card->services[1]);
    ASSERT_EQ(record().openedURLs.size(), 1u);
    EXPECT_EQ(record().openedURLs.back(), "http://radio/g");
    // One tap must log exactly one line, with the service name in it twice and the album title
    // last.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.back(),
              "outClick;Rádios On-Line;Rádios On-Line;GooglePlayMusic;GooglePlayMusic;Maré Alta;");
}

TEST_F(ContentCards, RadioPurchaseButtonsFollowTheirLinks) {
    struct Case {
        const char* name;
        std::string digital, disc;
        std::vector<std::string> labels;  // the purchase buttons shown
    } cases[] = {
        {"both", "http://store/d", "http://shop/cd", {"COMPRAR\nÁLBUM DIGITAL", "COMPRAR CD"}},
        {"disc only", "", "http://shop/cd", {"COMPRAR CD"}},
        {"digital only", "http://store/d", "", {"COMPRAR\nÁLBUM DIGITAL"}},
        {"none", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Album a = album({});
        a.buyDigitalAlbumURL = c.digital;
        a.buyDiscURL = c.disc;
        auto* card = radioEntry(env, a, nullptr);
        // Both labels are looked up in every case, so a button that should be hidden is checked as
        // well as one that should be shown.
        for (const char* label : {"COMPRAR\nÁLBUM DIGITAL", "COMPRAR CD"}) {
            // The vector holds std::string, so count compares the characters of the label and not
            // its address.
            const bool shown = std::count(c.labels.begin(), c.labels.end(), label) > 0;
            EXPECT_EQ(findText(*card, label) != nullptr, shown) << label;
        }
        card->removeSelf();
    }
    // The disc button keeps the right half when the digital one is hidden.
    Album discOnly = album({});
    discOnly.buyDigitalAlbumURL = "";
    auto* card = radioEntry(env, discOnly, nullptr);
    const auto* cd = findText(*card, "COMPRAR CD");
    ASSERT_NE(cd, nullptr);
    const double textColumn = card->_image->contentBounds().xMax;
    const double cardRight = card->background->contentBounds().xMax;
    // The text column runs from the cover's right edge to the card's. If these are 100 and 300,
    // the middle is 200 and the label must start beyond 190; the 10 is slack.
    EXPECT_GT(cd->contentBounds().xMin, (textColumn + cardRight) / 2 - 10);
    tapOn(*cd);
    // None of the cards built earlier in this test was tapped, so the single line can only come
    // from this tap.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.back(),
              "outClick;Rádios On-Line;Rádios On-Line;Comprar CD;Vexa Shopping;Maré Alta;");
    EXPECT_EQ(record().openedURLs.back(), "http://shop/cd");
}

TEST_F(ContentCards, PreviewCardShowsTheFirstTrackAndAWhiteTouchableBand) {
    Album a = album({});
    Song first, second;
    first.title = "Farol";
    second.title = "Outra";
    // Two tracks are given so that the test can tell "the first" from "all of them": the second
    // title must not appear anywhere on the card.
    a.musics = {first, second};
    auto* card = previewEntry(env, a);
    EXPECT_NE(findText(*card, "Farol"), nullptr);
    EXPECT_EQ(findText(*card, "Outra"), nullptr);
    EXPECT_NE(findText(*card, "Maré Alta"), nullptr);
    EXPECT_NE(findText(*card, "Velimar Quostra"), nullptr);
    EXPECT_EQ(card->background->fillColor(), env.theme.palette.white);
    // White fill and hit testing are checked separately, as a background can be drawn without
    // taking touches.
    EXPECT_TRUE(card->background->isHitTestable());
    // The line runs along the bottom, across the card.
    EXPECT_NEAR(card->_line->contentBounds().yMax, card->background->contentBounds().yMax, 1);
    EXPECT_NEAR(card->_line->contentBounds().width(), card->background->contentBounds().width(), 1);
}

// Adds a post group whose avatar is one of the cached pictures. Network and handler are parameters
// because the header and the profile lines depend on them.
class SocialCards : public ContentCards {
protected:
    static PostGroup group(std::string network, std::string handler) {
        PostGroup g;
        g.network = std::move(network);
        g.profileName = "Velimar Quostra";
        g.profileHandler = std::move(handler);
        g.profileAvatarURL = kAvatar;
        // Posts are held by shared pointer, so a test can still change g.posts[0] after the group
        // has been returned.
        auto post = std::make_shared<SocialPost>();
        // Value and text are given apart, which lets the minute be 8 with the text "08". The year
        // is set too, yet the expected date line, "27 de agosto às 13:08", leaves it out.
        auto part = [](int v, const char* t) { return DatePart{v, t, true}; };
        post->datetime.day = part(27, "27");
        post->datetime.month = part(8, "8");
        post->datetime.year = part(2015, "2015");
        post->datetime.hour = part(13, "13");
        post->datetime.min = part(8, "08");
        post->content = "Ensaio hoje à noite";
        post->webURL = "http://social/post/1";
        g.posts.push_back(post);
        return g;
    }
};

TEST_F(SocialCards, TheHeaderAndTheProfileLinesByNetwork) {
    // The three known networks get a capitalised name. An unknown one such as "mastodon" appears
    // as it was sent in the header and in capitals on the access button.
    struct Case {
        const char* network;
        const char* handler;
        const char* name;  // after "Direto do "
        const char* access;
    } cases[] = {
        {"twitter", "@velimar", "Twitter", "ACESSAR O TWITTER OFICIAL"},
        {"facebook", "", "Facebook", "ACESSAR O FACEBOOK OFICIAL"},
        {"instagram", "", "Instagram", "ACESSAR O INSTAGRAM OFICIAL"},
        {"mastodon", "", "mastodon", "ACESSAR O MASTODON OFICIAL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        auto* card = directFromArtistEntry(env, group(c.network, c.handler), nullptr);
        EXPECT_NE(findText(*card, "Direto do "), nullptr);
        EXPECT_NE(findText(*card, c.name), nullptr);
        EXPECT_NE(findText(*card, c.access), nullptr);
        const auto* name = findText(*card, "Velimar Quostra");
        const auto* date = findText(*card, "27 de agosto às 13:08");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(date, nullptr);
        // With an empty handler this looks for "()", so empty brackets drawn by mistake would be
        // caught.
        const auto* handler = findText(*card, std::string("(") + c.handler + ")");
        if (*c.handler) {
            ASSERT_NE(handler, nullptr);
            EXPECT_GT(handler->contentBounds().yMin, name->contentBounds().yMin);
            EXPECT_GT(date->contentBounds().yMin, handler->contentBounds().yMin);
        } else {
            EXPECT_EQ(handler, nullptr);
            // Without a handler the date moves up to directly under the name, within 2.
            EXPECT_NEAR(date->contentBounds().yMin, name->contentBounds().yMax, 2);
        }
        card->removeSelf();
    }
}

TEST_F(SocialCards, APostSharesItsOwnLinkElseTheDefaultOneWithoutAnAccessButton) {
    // The link a post falls back to when it has none of its own.
    env.artistSite = "http://site/velimar";
    struct Case {
        const char* webURL;
        const char* shared;
        bool access;
    } cases[] = {{"http://social/post/1", "http://social/post/1", true},
                 {"", "http://site/velimar", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.webURL);
        // Shares and logged lines outlive a pass, and each pass expects exactly one of both, so
        // they are emptied first.
        record().shares.clear();
        events.clear();
        PostGroup g = group("facebook", "");
        g.posts[0]->webURL = c.webURL;
        g.profileAvatarURL.clear();  // the placeholder stands in for the picture
        auto* card = directFromArtistEntry(env, g, nullptr);
        ASSERT_EQ(card->posts.size(), 1u);
        // The missing button is checked twice: as a null pointer in the card's record of the post
        // and as a label absent from the tree.
        EXPECT_EQ(card->posts[0].access != nullptr, c.access);
        EXPECT_EQ(findText(*card, "ACESSAR O FACEBOOK OFICIAL") != nullptr, c.access);
        tapOn(*card->posts[0].share);
        ASSERT_EQ(record().shares.size(), 1u);
        // Comparing with an optional makes a share that carries no link fail the check instead of
        // being dereferenced.
        EXPECT_EQ(record().shares.back().url, std::optional<std::string>(c.shared));
        EXPECT_EQ(record().shares.back().message, "Ensaio hoje à noite");
        ASSERT_EQ(events.size(), 1u);
        // The last field, which holds the album title on the radio card, is empty for a post.
        EXPECT_EQ(events.back(), "outClick;Direto do Artista;Facebook;Compartilhar;Compartilhar;;");
        card->removeSelf();
    }
}

TEST_F(SocialCards, TheAccessButtonOpensThePost) {
    auto* card = directFromArtistEntry(env, group("twitter", "@velimar"), nullptr);
    ASSERT_NE(card->posts[0].access, nullptr);
    tapOn(*card->posts[0].access);
    ASSERT_EQ(record().openedURLs.size(), 1u);
    EXPECT_EQ(record().openedURLs.back(), "http://social/post/1");
    // Unlike a radio service button, this one opens its link without logging anything.
    EXPECT_TRUE(events.empty());
}

TEST_F(SocialCards, PostPicturesFitTheColumn) {
    // A picture wider than the column is scaled down in proportion: 500x300 in 250 is halved to
    // 250x150. A narrower one keeps its size, and one with no declared size gets 50x50.
    struct Case {
        std::optional<double> width, height;
        double column;
        double drawnWidth, drawnHeight;
    } cases[] = {
        {500, 300, 250, 250, 150},
        {200, 100, 250, 200, 100},
        {{}, {}, 250, 50, 50},
    };
    for (const auto& c : cases) {
        const PictureSize size =
            postPictureSize(RemoteImage{"http://p/x.jpg", c.width, c.height}, c.column);
        EXPECT_DOUBLE_EQ(size.width, c.drawnWidth);
        EXPECT_DOUBLE_EQ(size.height, c.drawnHeight);
    }
    // In the card, the picture is remembered for sharing under its cache file name.
    PostGroup g = group("instagram", "");
    g.posts[0]->image = RemoteImage{kPicture, 500, 300};
    auto* card = directFromArtistEntry(env, g, nullptr);
    ASSERT_NE(card->posts[0].picture, nullptr);
    EXPECT_EQ(card->posts[0].imageFileName, getFilenameFromURL(kPicture));
    // At 500 wide the picture could run past the card's right edge if it were drawn unscaled.
    EXPECT_LE(card->posts[0].picture->contentBounds().xMax, card->background->contentBounds().xMax);
}

}  // namespace
}  // namespace vq::test
