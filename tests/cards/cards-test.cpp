/*
 * Builds event, video and photo cards on the test stage and reads back their texts, child pointers
 * and bounds. Small helpers supply a complete sample event and the upper edge of a text, and the
 * tests change parts of such a sample to see how the layout answers. Positions are compared
 * between lines of one card or between two cards, so few screen coordinates are fixed. The table
 * loops remove their card at the end of each pass. Taps pass through the fixture, which gathers
 * shares in record() and analytics lines in events.
 */
#include "cards/card-layout.h"
#include "cards/direct-from-artist-entry.h"
#include "cards/event-entry.h"
#include "cards/news-entry.h"
#include "cards/photo-entry.h"
#include "cards/preview-entry.h"
#include "cards/radio-entry.h"
#include "cards/refreshing-group.h"
#include "cards/video-entry.h"
#include "toolkit/environment.h"

#include <gtest/gtest.h>

#include "content/event.h"
#include "content/photo.h"
#include "content/video.h"
#include "platform/display/display.h"
#include "platform/display/text.h"
#include "tests/toolkit/environment-fixture.h"
#include "toolkit/button.h"

namespace vq::test {
namespace {

// The text is the bare number, so part(5) carries "5"; the zero in "às 20:05" must come from the
// card code, not from the data.
DatePart part(int v) {
    return {v, std::to_string(v), true};
}

// An event with street, neighbourhood, city and state filled in, for tests to blank single fields.
// No year is set; the share message expects day and month only.
Event show(int hour, int minute) {
    Event e;
    e.name = "Show de Verão";
    e.date.day = part(14);
    e.date.month = part(2);
    e.date.hour = part(hour);
    e.date.min = part(minute);
    e.address = {"Arena Vexa", "Rua das Flores, 10", "Centro", "Recife", "PE"};
    return e;
}

// y grows downwards, so yMin is the upper edge and a larger value means lower on the screen.
double top(const plat::Text* t) {
    return t->contentBounds().yMin;
}

class CardsTest : public EnvironmentTest {
protected:
    plat::Group& stage() { return core.display.stage(); }
};

TEST_F(CardsTest, EventTimeHasTheHourAsSentAndTwoMinuteDigits) {
    // Only the minutes are padded: 20 and 0 give "20:00", while hour 9 stays "9:30" and does not
    // become "09:30".
    struct Case {
        int hour, minute;
        const char* text;
    } cases[] = {{20, 0, "às 20:00"}, {20, 5, "às 20:05"}, {9, 30, "às 9:30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EventCard* card = eventEntry(env, stage(), show(c.hour, c.minute));
        EXPECT_EQ(card->time->text(), c.text);
        // Taken off so that cards do not pile up on the stage all passes share.
        card->removeSelf();
    }
}

TEST_F(CardsTest, EventShareCarriesTheDateTimeAndPlace) {
    EventCard* card = eventEntry(env, stage(), show(20, 5));
    // Aim at the middle of the share control as it was laid out, so a moved button does not break
    // the test.
    const auto b = card->share->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    advance(100);
    ASSERT_EQ(record().shares.size(), 1u);
    EXPECT_EQ(record().shares[0].message, "Show de Verão dia 14/2 às 20:05");
    // back() on an empty vector is undefined, so this check has to end the test, not just record a
    // failure.
    ASSERT_FALSE(events.empty());
    // The last field joins name, venue and time: "Show de Verão - Arena Vexa às 20:05". The
    // message shared above has the day in place of the venue.
    EXPECT_EQ(events.back(),
              "outClick;Agenda;Agenda;Compartilhar;Compartilhar;Show de Verão - Arena Vexa às "
              "20:05;");
}

TEST_F(CardsTest, EventAddressLines) {
    struct Case {
        const char* name;
        std::string street, neighborhood;
        // Whether a district line is expected. It hangs on the neighbourhood alone: without one,
        // "Recife, PE" is not shown either, though both are set.
        bool district;
    } cases[] = {
        {"full address", "Rua das Flores, 10", "Centro", true},
        {"no neighbourhood: no district line", "Rua das Flores, 10", "", false},
        {"no street: no empty line, the district comes up", "", "Centro", true},
        {"neither: the card ends under the time", "", "", false},
    };
    // This reference card stays on the stage; the checks below read bounds from their own card, so
    // it does not disturb them.
    const double fullHeight = eventEntry(env, stage(), show(20, 0))->height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event e = show(20, 0);
        e.address.street = c.street;
        e.address.neighborhood = c.neighborhood;
        EventCard* card = eventEntry(env, stage(), e);
        EXPECT_EQ(card->street != nullptr, !c.street.empty());
        if (card->street) {
            EXPECT_EQ(card->street->text(), c.street);
        }
        EXPECT_EQ(card->district != nullptr, c.district);
        if (c.district) {
            EXPECT_EQ(card->district->text(), c.neighborhood + ", Recife, PE");
        }
        // Each line there is comes right under the one before: no empty line between.
        const plat::Text* above = card->time;
        // above moves on only past lines that exist. With no street the district is measured from
        // the time: its top must be the time's top plus one line height plus 2.
        for (const plat::Text* line : {card->street, card->district}) {
            if (!line) continue;
            EXPECT_NEAR(top(line), top(above) + lineHeight(*above) + 2, 0.01);
            above = line;
        }
        if (c.street.empty() || !c.district) {
            EXPECT_LT(card->height(), fullHeight);
        } else {
            EXPECT_DOUBLE_EQ(card->height(), fullHeight);
        }
        card->removeSelf();
    }
}

// With nothing to show, day, time and place still exist as empty texts, whereas the district is
// not created at all. Callers may read the first three without a null check.
TEST_F(CardsTest, EventWithoutDateOrAddressIsBlankNotBroken) {
    Event e;
    e.name = "Sem data";
    EventCard* card = eventEntry(env, stage(), e);
    EXPECT_EQ(card->day->text(), "");
    EXPECT_EQ(card->time->text(), "");
    EXPECT_EQ(card->place->text(), "");
    EXPECT_EQ(card->district, nullptr);
    EXPECT_GT(card->height(), 0);
}

TEST_F(CardsTest, VideoWithoutASubtitleHasTheDateUnderTheTitle) {
    Video v;
    v.title = "Clipe";
    v.subTitle = "Ao vivo";
    v.date.day = part(3);
    v.date.month = part(4);
    v.date.year = part(2025);
    v.image = RemoteImage{"http://127.0.0.1:1/media/img/v-640x360.jpg", 640, 360};
    v.videoURL = "http://127.0.0.1:1/videos/1";
    // Both cards stay where videoEntry puts them on the stage, which makes their tops comparable
    // below.
    VideoCard* with = videoEntry(env, stage(), v, true);
    v.subTitle.clear();
    VideoCard* without = videoEntry(env, stage(), v, true);
    EXPECT_EQ(without->published->text(), "Publicado em 3/4/2025");
    EXPECT_EQ(without->subTitle, nullptr);
    ASSERT_NE(with->subTitle, nullptr);
    // The subtitle starts 3 below the title's line; without a subtitle the date takes exactly that
    // place, leaving no gap.
    EXPECT_DOUBLE_EQ(top(with->subTitle), top(with->title) + lineHeight(*with->title) + 3);
    EXPECT_DOUBLE_EQ(top(without->published), top(with->subTitle));
    EXPECT_EQ(without->videoURL, v.videoURL);
    ASSERT_NE(without->image, nullptr);
    // 52/135 of the screen wide, in the picture's proportion.
    const double thumbW = core.display.contentWidth() * 52 / 135;
    // With a screen 270 wide the picture is 104 wide and 104 * 360 / 640 = 58.5 high.
    EXPECT_NEAR(without->image->contentBounds().width(), thumbW, 0.01);
    EXPECT_NEAR(without->image->contentBounds().height(), thumbW * 360 / 640, 0.01);
}

TEST_F(CardsTest, VideoWithoutPictureOrDateStillHasItsShape) {
    Video v;
    v.title = "Sem foto";
    VideoCard* card = videoEntry(env, stage(), v, true);
    EXPECT_EQ(card->image, nullptr);
    EXPECT_EQ(card->published->text(), "");
    EXPECT_GT(card->height(), 0);
}

TEST_F(CardsTest, PhotoCountAndFixedHeight) {
    struct Case {
        std::size_t photos;
        const char* text;
    } cases[] = {{0, "0 fotos"}, {1, "1 foto"}, {2, "2 fotos"}, {30, "30 fotos"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PhotoAlbum a;
        a.title = "Turnê";
        a.date.plainText = "Março de 2025";
        // The images are default-made and empty; only their number matters here. Zero takes the
        // plural, and just 1 the singular.
        a.images.resize(c.photos);
        PhotoCard* card = photoEntry(env, stage(), a);
        EXPECT_EQ(card->lbNumOfImages->text(), c.text);
        EXPECT_EQ(card->lbDate->text(), "Março de 2025");
        // About 127.78, the same for 0 photos as for 30.
        EXPECT_NEAR(card->height(), 1150.0 / 9, 1e-9);
        card->removeSelf();
    }
}

// A title or a delivered date too long for the row would run into the next one.
TEST_F(CardsTest, PhotoCardTextsStayInsideTheRow) {
    // Forty repeats of 15 characters make 600, which the cases expect to be cut in the title and
    // in the date alike.
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "Turnê de verão ";
    struct Case {
        const char* name;
        std::string title, date;
        bool titleShortened, dateShortened;
    } cases[] = {
        {"long title", longText, "Março de 2025", true, false},
        {"long date", "Turnê", longText, false, true},
        {"both", longText, longText, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoAlbum a;
        a.title = c.title;
        a.date.plainText = c.date;
        PhotoCard* card = photoEntry(env, stage(), a);
        EXPECT_NEAR(card->contentBounds().height(), kPhotoCardHeight, 1e-6);
        EXPECT_EQ(card->lbTitle->text().ends_with("..."), c.titleShortened);
        EXPECT_EQ(card->lbDate->text().ends_with("..."), c.dateShortened);
        // The count must end above the row's bottom and the date must start below the title, so a
        // long text neither pushes the others out nor covers them.
        EXPECT_LT(card->lbNumOfImages->contentBounds().yMax, kPhotoCardHeight);
        EXPECT_GT(card->lbDate->contentBounds().yMin, card->lbTitle->contentBounds().yMax);
        card->removeSelf();
    }
}

}  // namespace
}  // namespace vq::test
