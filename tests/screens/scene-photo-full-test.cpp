// The photo viewer as it is seen on each phone: at rest, while the finger drags and the
// photo slides, the "SALVAR IMAGEM" panel and the alert after a save that worked and one
// that failed. Each state is checked where it lies on screen and written to
// build/screens/photo-viewer/<device>/ for people to look at. The saved file must decode to
// the whole photo.
#include "screens/scene-photo-full.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "platform/display/text.h"
#include "platform/files/files.h"
#include "platform/native/native.h"
#include "platform/scene/scene-manager.h"
#include "screens/scene-photos-list.h"
#include "screens/scene-photos.h"
#include "support/image-cache.h"
#include "tests/screens/app-fixture.h"
#include "toolkit/slide-view.h"

// Last: Qt defines `emit` and `slots`, names the platform uses.
#include <QImageReader>
#include <QString>

namespace vq::test {
namespace {

namespace fs = std::filesystem;

class PhotoViewerOnScreen : public ::testing::TestWithParam<const char*> {
protected:
    PhotoViewerOnScreen() : app(AppOptions{.device = GetParam()}) {}

    void SetUp() override {
        ASSERT_TRUE(app.bootToHome());
        scenes().gotoScene("scene-photos", {});
        auto* albums = dynamic_cast<ScenePhotos*>(scenes().getScene("scene-photos"));
        ASSERT_TRUE(app.runUntil([&] { return albums->list->table().getNumRows() > 0; }));
        app.run(1200);
        app.closeAdvert();
        album = albums->list->records()[0];
        albums->openAlbum(album);
        app.run(500 + 100 * 6);
        grid = dynamic_cast<ScenePhotosList*>(scenes().getScene("scene-photos-list"));
        ASSERT_NE(grid, nullptr);
        grid->openPhoto(3);
        app.run(2500);
        viewer = dynamic_cast<ScenePhotoFull*>(scenes().getScene(kPhotoViewerScene));
        ASSERT_TRUE(viewer && viewer->slideView());
        dir = fs::path(VQ_BUILD_DIR) / "screens" / "photo-viewer" / GetParam();
        fs::create_directories(dir);
    }

    plat::SceneManager& scenes() { return app.harness().scenes(); }
    plat::Display& display() { return app.harness().display(); }
    double w() { return display().contentWidth(); }
    double h() { return display().contentHeight(); }
    plat::NativeRecord& native() { return app.harness().platform().native->record(); }
    void shot(const std::string& name) { EXPECT_TRUE(app.harness().screenshot(dir / name)); }

    // Where slot i's centre lies on screen (slots sit in the slide view, at the top).
    double slotX(int i) {
        const auto& loaded = viewer->slideView()->loadedSlots();
        const auto it = loaded.find(i);
        return it == loaded.end() ? -1e9 : it->second->x();
    }
    // A shown text lies wholly on screen.
    void expectOnScreen(const char* text) {
        plat::Text* t = app.harness().findByText(text);
        ASSERT_NE(t, nullptr) << text;
        const auto b = t->contentBounds();
        EXPECT_TRUE(b.xMin >= 0 && b.yMin >= 0 && b.xMax <= w() && b.yMax <= h())
            << text << " at " << b.xMin << "," << b.yMin << " - " << b.xMax << "," << b.yMax;
    }
    static plat::DisplayObject* named(plat::DisplayObject& o, const std::string& name) {
        if (o.name == name) return &o;
        if (auto* g = dynamic_cast<plat::Group*>(&o))
            for (const auto& child : g->children())
                if (auto* found = named(*child, name)) return found;
        return nullptr;
    }
    void tapMore() {
        plat::DisplayObject* more = named(display().stage(), ScenePhotoFull::kMoreButtonName);
        ASSERT_NE(more, nullptr);
        const auto b = more->contentBounds();
        EXPECT_GE(b.yMin, h() - ScenePhotoFull::kBarHeight - 0.5);
        app.harness().tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        app.run(700);
    }
    void save() {
        tapMore();
        shot("save-panel.png");
        expectOnScreen("CANCELAR");
        ASSERT_TRUE(app.harness().tapText(ScenePhotoFull::kSaveLabel));
        app.run(800);
    }

    AppFixture app;
    std::shared_ptr<PhotoAlbum> album;
    ScenePhotosList* grid = nullptr;
    ScenePhotoFull* viewer = nullptr;
    fs::path dir;
};

TEST_P(PhotoViewerOnScreen, TheFingerCarriesBothPhotosAndTheSlideEndsOnTheNext) {
    shot("rest.png");
    EXPECT_DOUBLE_EQ(slotX(3), w() / 2);
    expectOnScreen("FECHAR");
    expectOnScreen("COMPARTILHAR");

    // Held 100 units across: photo 3 on the left, photo 4 coming in on the right.
    const double from = w() * 0.8, to = from - 100;
    app.harness().touchDown(from, h() / 2);
    app.harness().touchMove(from - 40, h() / 2);
    app.harness().touchMove(to, h() / 2);
    app.run(50);
    EXPECT_DOUBLE_EQ(slotX(3), w() / 2 - 100);
    EXPECT_DOUBLE_EQ(slotX(4), 1.5 * w() - 100);
    EXPECT_DOUBLE_EQ(slotX(2), -w() / 2 - 100);
    shot("mid-drag.png");

    // Let go: frames of the slide keep the photos side by side until photo 4 rests in
    // the middle.
    app.harness().touchUp(to, h() / 2);
    for (double t = 0; t < SlideView::kSlideMs - 50; t += 30) {
        app.run(30);
        SCOPED_TRACE(t);
        EXPECT_DOUBLE_EQ(slotX(4) - slotX(3), w());
        EXPECT_GT(slotX(4), w() / 2);
        EXPECT_LT(slotX(4), 1.5 * w() - 100);
        if (t == 30) shot("mid-slide.png");
    }
    app.run(100);
    EXPECT_EQ(viewer->slideView()->current(), 4);
    EXPECT_DOUBLE_EQ(slotX(4), w() / 2);
    shot("next.png");
}

TEST_P(PhotoViewerOnScreen, TheSavedPhotoIsTheWholePictureAndEachAlertSaysWhatHappened) {
    save();
    ASSERT_EQ(native().savedPhotos.size(), 1u);
    expectOnScreen(ScenePhotoFull::kSavedMessage);
    shot("saved-alert.png");

    // The library's copy decodes to the photo's full size, as the cached file does.
    const fs::path library = app.harness().folder() / "temporary" / "photo-library";
    const fs::path saved = library / viewer->imageFilename();
    ASSERT_TRUE(fs::exists(saved)) << saved;
    QImageReader reader(QString::fromStdString(saved.string()));
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    const RemoteImage& full = *album->images[2].full;
    EXPECT_EQ(picture.width(), *full.width);
    EXPECT_EQ(picture.height(), *full.height);
    const fs::path cached = app.harness().platform().files->pathFor(viewer->imageFilename(),
                                                                    plat::Directory::Temporary);
    EXPECT_EQ(fs::file_size(saved), fs::file_size(cached));

    ASSERT_TRUE(app.harness().tapText("Ok"));
    app.run(300);
    fs::remove(cached);
    save();
    EXPECT_EQ(native().savedPhotos.size(), 1u);
    expectOnScreen(ScenePhotoFull::kNotSavedMessage);
    shot("not-saved-alert.png");
}

INSTANTIATE_TEST_SUITE_P(Devices, PhotoViewerOnScreen, ::testing::Values("iphone", "android"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
}  // namespace vq::test
