/*
 * Drives the photo screens inside a booted app: the list of albums, the thumbnail grid of one
 * album and the full photo viewer laid over that grid. Tests open an album from a record of the
 * list, let app time pass so that slides end and cells appear, then tap and compare the scenes
 * with the logged events and the native calls recorded. Grid cells arrive one after another, so a
 * test has to wait for a cell before touching it. Album, photo and cell numbers count from 1,
 * while the vectors behind them count from 0.
 */
#include "screens/scene-photos.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "cards/photo-entry.h"
#include "navigation/back-navigation.h"
#include "platform/display/container.h"
#include "platform/display/display.h"
#include "platform/files/files.h"
#include "platform/native/native.h"
#include "platform/scene/scene-manager.h"
#include "screens/scene-photo-full.h"
#include "screens/scene-photos-list.h"
#include "support/image-cache.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/arrow-button.h"
#include "toolkit/grid.h"
#include "toolkit/slide-view.h"

namespace vq::test {
namespace {

// Keeps one app per test, already standing on the filled album list. The scene getters look the
// scene up on each call instead of storing a pointer, and give null when it is absent or of
// another type.
class PhotosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use
        // albums() without a null check.
        ASSERT_TRUE(app.bootToHome());
        app.harness().scenes().gotoScene("scene-photos", {});
        // The scene is tested for null before its table is read. Ten rows is a promise to the
        // tests, one of which walks records 1 to 10.
        ASSERT_TRUE(
            app.runUntil([&] { return albums() && albums()->list->table().getNumRows() == 10; }));
        app.run(100);
        // The interstitial the first arrival may bring lies over everything.
        app.run(1200);
        app.closeAdvert();
    }
    ScenePhotos* albums() {
        return dynamic_cast<ScenePhotos*>(app.harness().scenes().getScene("scene-photos"));
    }
    ScenePhotosList* album() {
        return dynamic_cast<ScenePhotosList*>(app.harness().scenes().getScene("scene-photos-list"));
    }
    // The photo the open viewer shows (0 when none).
    int shownPhoto() {
        // Gives 0 both when the viewer scene is absent and when it has no slide view, so 0 can't
        // be mistaken for a photo, as those count from 1.
        auto* viewer =
            dynamic_cast<ScenePhotoFull*>(app.harness().scenes().getScene(kPhotoViewerScene));
        return viewer && viewer->slideView() ? viewer->slideView()->current() : 0;
    }
    // Takes n from 1 up to the number of records, without a range check. The result refers to the
    // list's own pointer, which lets tests compare identity and not just content.
    const std::shared_ptr<PhotoAlbum>& record(int n) { return albums()->list->records()[n - 1]; }
    // Opens album n from the list and lets the slide end.
    void openAlbum(int n) {
        // A failed ASSERT below leaves only this helper, and the calling test goes on. Tests that
        // look at the slide itself call the scene's openAlbum directly, because this helper runs
        // 500 ms past it.
        albums()->openAlbum(record(n));
        app.run(500);
        ASSERT_EQ(app.currentScene(), "scene-photos-list");
    }
    void back() {
        ASSERT_TRUE(app.harness().tapText("VOLTAR"));
        app.run(600);
        ASSERT_EQ(app.currentScene(), "scene-photos");
    }
    // A tap on the centre of grid cell n.
    void tapCell(int n) {
        // Cell n must have been built already, as the index isn't checked. At 300 + 100 * n ms
        // after opening, cell 5 needs 800 ms.
        const auto b = album()->grid->cells()[n - 1].cell->contentBounds();
        app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }

    AppFixture app;
};

TEST_F(PhotosTest, AlbumRowsHaveTheCardsFixedHeightAndATouchOpensTheAlbum) {
    auto& table = albums()->list->table();
    // Table rows count from 1, so the loop includes getNumRows() itself.
    for (int i = 1; i <= table.getNumRows(); ++i)
        EXPECT_DOUBLE_EQ(table.getRowAtIndex(i)->height, kPhotoCardHeight);
    ASSERT_TRUE(app.harness().tapText(record(1)->title));
    app.run(600);
    EXPECT_EQ(app.currentScene(), "scene-photos-list");
    // Compares shared pointers: the album screen must hold the very record of the list, not an
    // equal copy.
    EXPECT_EQ(album()->photosObj, record(1));
    EXPECT_EQ(app.events().back(), "view;Fotos;Fotos;" + record(1)->title + ";");
}

TEST_F(PhotosTest, AnAlbumWithoutPhotosSaysSo) {
    int empty = 0, full = 0;
    // The conditional picks which variable is assigned, so each ends as the last album number of
    // its kind. A 0 left over means that kind was not found, which the next check catches.
    for (int n = 1; n <= 10; ++n) (record(n)->images.empty() ? empty : full) = n;
    ASSERT_TRUE(empty && full) << "the sample has an album without photos";
    // Going empty, full, empty shows that the message goes away for an album with photos and comes
    // back afterwards.
    for (int n : {empty, full, empty}) {
        SCOPED_TRACE(n);
        openAlbum(n);
        app.run(1200);
        EXPECT_EQ(app.harness().findByText("Nenhuma foto neste álbum.") != nullptr, n == empty);
        back();
    }
}

TEST_F(PhotosTest, GridCellsComeAt300Plus100TimesN) {
    ASSERT_GE(record(1)->images.size(), 7u);
    // Called directly, not through the fixture's helper, whose 500 ms would already have passed
    // the first cells.
    albums()->openAlbum(record(1));  // the grid is built as the album screen is about to show
    auto& h = app.harness();
    struct Step {
        double ms;
        // The steps add up to 399, 401, 499, 501, 601 and 1001 ms, just before or after a cell is
        // due. Cell 1 is due at 400 and cell 2 at 500; by 1001 the seventh, due at 1000, is there,
        // and an eighth would need 1100.
        std::size_t cells;
    } steps[] = {{399, 0}, {2, 1}, {98, 1}, {2, 2}, {100, 3}, {400, 7}};
    for (const auto& s : steps) {
        h.advance(s.ms);
        EXPECT_EQ(album()->grid->cells().size(), s.cells);
    }
    // Rows of three: the fourth starts the second row.
    const auto& cells = album()->grid->cells();
    EXPECT_DOUBLE_EQ(cells[3].cell->x(), cells[0].cell->x());
    EXPECT_GT(cells[3].cell->y(), cells[0].cell->y());
    EXPECT_DOUBLE_EQ(cells[2].cell->y(), cells[0].cell->y());
}

// A wide screen's album grid takes three thumbnails for each phone-wide column, so they keep
// about a phone's size; phones keep rows of three. Every row spans the screen.
TEST(PhotoAlbumGrid, ThreeThumbnailsARowForEachPhoneWideColumn) {
    struct Case {
        const char* device;
        std::size_t perRow;
    } cases[] = {{"iphone", 3}, {"android", 3}, {"ipad", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        AppFixture app({.device = c.device});
        ASSERT_TRUE(app.bootToHome());
        auto& scenes = app.harness().scenes();
        scenes.gotoScene("scene-photos", {});
        auto* albums = dynamic_cast<ScenePhotos*>(scenes.getScene("scene-photos"));
        ASSERT_TRUE(app.runUntil([&] { return albums->list->table().getNumRows() > 0; }));
        const auto& first = albums->list->records()[0];
        // Strictly more than a row, because cells[perRow], the first of the second row, is read
        // below.
        ASSERT_GT(first->images.size(), c.perRow);
        albums->openAlbum(first);
        auto* album = dynamic_cast<ScenePhotosList*>(scenes.getScene("scene-photos-list"));
        ASSERT_TRUE(app.runUntil([&] { return album->grid->cells().size() > c.perRow; }));

        const auto& cells = album->grid->cells();
        const double width = app.harness().display().contentWidth();
        const plat::Bounds left = cells[0].cell->contentBounds();
        const plat::Bounds right = cells[c.perRow - 1].cell->contentBounds();
        EXPECT_DOUBLE_EQ(right.yMin, left.yMin) << "one row";
        EXPECT_NEAR(left.xMin, 0, 0.5);
        EXPECT_NEAR(right.xMax, width, 0.5);
        // The row's width less perRow - 1 gaps of one unit, shared equally: at a width of 320 with
        // three cells, (320 - 2) / 3 = 106.
        EXPECT_NEAR(left.width(), (width - (c.perRow - 1)) / c.perRow, 0.5);
        EXPECT_DOUBLE_EQ(cells[c.perRow].cell->x(), cells[0].cell->x()) << "the next row";
        EXPECT_GT(cells[c.perRow].cell->y(), cells[0].cell->y());
    }
}

TEST_F(PhotosTest, NothingReactsWhileTheAlbumScreenSlidesIn) {
    albums()->openAlbum(record(1));
    app.run(200);  // mid-slide
    ASSERT_TRUE(app.harness().scenes().isTransitioning());
    EXPECT_FALSE(album()->buttonsEnabled);
    // Calling the handler and openPhoto directly bypasses touch delivery, so the screen itself has
    // to ignore them while it slides.
    album()->btBack->onTap({});  // as if a tap came through
    album()->openPhoto(1);
    // 600 ms after opening the slide is over; had either call been merely delayed, the scene or
    // overlay would show it by now.
    app.run(400);
    EXPECT_EQ(app.currentScene(), "scene-photos-list");
    EXPECT_EQ(app.harness().scenes().overlayName(), "");
    EXPECT_TRUE(album()->buttonsEnabled);
}

TEST_F(PhotosTest, TheSameAlbumIsNotRebuiltAnotherOneIs) {
    openAlbum(1);
    // The counter goes 1, 1, 2: reopening album 1 leaves it alone, and album 3 raises it.
    EXPECT_EQ(album()->builds, 1);
    back();
    openAlbum(1);
    EXPECT_EQ(album()->builds, 1);
    back();
    openAlbum(3);
    EXPECT_EQ(album()->builds, 2);
    EXPECT_EQ(album()->photosObj, record(3));
    EXPECT_NE(app.harness().findByText(record(3)->title), nullptr);
}

TEST_F(PhotosTest, AThumbnailOpensTheViewerAndBackKeyFecharOrCloseOverlayCloseIt) {
    openAlbum(1);
    // With the helper's 500 ms this makes 1400 ms since opening, well past the 800 ms at which
    // cell 5 is due.
    app.run(300 + 100 * 6);
    struct Case {
        const char* how;
    } cases[] = {{"back key"}, {"FECHAR"}, {"closeOverlay"}};
    // Each round opens the viewer again, so it also shows that the previous way of closing left
    // the grid usable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        tapCell(5);
        app.run(500);
        ASSERT_EQ(app.harness().scenes().overlayName(), kPhotoViewerScene);
        EXPECT_EQ(shownPhoto(), 5);
        // Made a std::string so that the text is compared, not the addresses of two literals.
        if (std::string(c.how) == "back key")
            app.harness().key("back");
        else if (std::string(c.how) == "FECHAR")
            ASSERT_TRUE(app.harness().tapText("FECHAR"));
        else
            album()->closeOverlay();
        app.run(500);
        EXPECT_EQ(app.harness().scenes().overlayName(), "");
        EXPECT_EQ(app.currentScene(), "scene-photos-list");
    }
    app.harness().key("back");  // with the viewer closed, back leaves the album
    app.run(600);
    EXPECT_EQ(app.currentScene(), "scene-photos");
}

TEST_F(PhotosTest, AlbumsWithoutPhotosOrThumbnailsShowWhatTheyHave) {
    // A copy under a new pointer, so clearing its images leaves the list's own record untouched.
    auto empty = std::make_shared<PhotoAlbum>(*record(1));
    empty->title = "Sem fotos";
    empty->images.clear();
    albums()->openAlbum(empty);
    app.run(1500);
    EXPECT_TRUE(album()->grid->cells().empty());
    EXPECT_NE(app.harness().findByText("Sem fotos"), nullptr);
    back();
    auto blank = std::make_shared<PhotoAlbum>(*record(1));
    blank->images.resize(4);
    // Index 1 is photo 2. It must still take up a cell, so four cells are expected and cell 3 must
    // open photo 3.
    blank->images[1].thumbnail.reset();
    albums()->openAlbum(blank);
    app.run(1500);
    ASSERT_EQ(album()->grid->cells().size(), 4u);
    tapCell(3);  // the numbers keep in step past the blank one
    app.run(500);
    EXPECT_EQ(shownPhoto(), 3);
}

TEST_F(PhotosTest, TheViewerSavesAndSharesThePhotoShownAndConfirmsOnlyASaveThatWorked) {
    openAlbum(1);
    app.run(300 + 100 * 6);
    // A reference to the live record, so calls made later in the test show up in it.
    auto& native = app.harness().platform().native->record();
    const std::string title = record(1)->title;
    tapCell(3);
    app.run(2500);
    ASSERT_EQ(shownPhoto(), 3);
    EXPECT_EQ(native.statusBarStyles.back(), plat::StatusBarStyle::Hidden);
    EXPECT_EQ(app.events().back(), "view;Fotos;Fotos;" + title + ";foto_3;");
    // Dragging 100 units to the left moves the viewer on from photo 3 to photo 4, which is
    // images[3].
    app.harness().drag({250, 300}, {150, 300});
    app.run(2500);
    ASSERT_EQ(shownPhoto(), 4);
    const std::string photo4 = ImageCache::fileNameFor(record(1)->images[3].full->url);

    // "CANCELAR" saves nothing and says nothing.
    const auto alertsBefore = native.alerts.size();
    // This spot near the bottom left brings up the choice between saving and "CANCELAR". It is
    // measured from the content height, so it follows the screen's size.
    app.harness().tap(20, app.harness().platform().display->contentHeight() - 25);
    app.run(700);
    ASSERT_TRUE(app.harness().tapText("CANCELAR"));
    app.run(800);
    EXPECT_TRUE(native.savedPhotos.empty());
    EXPECT_EQ(native.alerts.size(), alertsBefore);

    app.harness().tap(20, app.harness().platform().display->contentHeight() - 25);
    app.run(700);
    ASSERT_TRUE(app.harness().tapText(ScenePhotoFull::kSaveLabel));
    app.run(800);
    ASSERT_EQ(native.savedPhotos.size(), 1u);
    // Only the file name is looked for within the saved path, so the test doesn't depend on the
    // folder.
    EXPECT_NE(native.savedPhotos[0].find(photo4), std::string::npos);
    ASSERT_EQ(native.alerts.size(), alertsBefore + 1);
    EXPECT_EQ(native.alerts.back().message, ScenePhotoFull::kSavedMessage);
    EXPECT_EQ(native.alerts.back().title, "Aplicativo Velimar Quostra");
    app.harness().platform().native->cancelAlert(1);
    app.run(300);

    ASSERT_TRUE(app.harness().tapText("COMPARTILHAR"));
    app.run(300);
    ASSERT_FALSE(native.shares.empty());
    ASSERT_TRUE(native.shares.back().imagePath);
    EXPECT_NE(native.shares.back().imagePath->find(photo4), std::string::npos);
    // The event still carries foto_3, the photo the viewer was opened on, although the file shared
    // is that of photo 4.
    EXPECT_EQ(app.events().back(),
              "outClick;Fotos;Fotos;Compartilhar;Compartilhar;" + title + ";foto_3;");
}

TEST_F(PhotosTest, ASaveThatFailsSaysSoAndClosingBringsTheStatusBarBack) {
    openAlbum(1);
    app.run(300 + 100 * 6);
    auto& native = app.harness().platform().native->record();
    tapCell(2);
    app.run(2500);
    ASSERT_EQ(shownPhoto(), 2);
    // The cached file is gone (or never came): nothing to save.
    auto* viewer =
        dynamic_cast<ScenePhotoFull*>(app.harness().scenes().getScene(kPhotoViewerScene));
    // Removed only after the photo has been shown, so the save finds no file. remove() returns
    // false for a file that doesn't exist, so both cases go on.
    std::filesystem::remove(app.harness().platform().files->pathFor(viewer->imageFilename(),
                                                                    plat::Directory::Temporary));
    app.harness().tap(20, app.harness().platform().display->contentHeight() - 25);
    app.run(700);
    ASSERT_TRUE(app.harness().tapText(ScenePhotoFull::kSaveLabel));
    app.run(800);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(native.alerts.empty());
    EXPECT_EQ(native.alerts.back().message, ScenePhotoFull::kNotSavedMessage);
    EXPECT_TRUE(native.savedPhotos.empty());
    app.harness().platform().native->cancelAlert(1);
    app.run(300);
    ASSERT_TRUE(app.harness().tapText("FECHAR"));
    app.run(600);
    // The last style recorded counts: opening the viewer hides the bar, and closing it must set
    // Translucent again.
    EXPECT_EQ(native.statusBarStyles.back(), plat::StatusBarStyle::Translucent);
    EXPECT_EQ(app.harness().scenes().overlayName(), "");
}

}  // namespace
}  // namespace vq::test
