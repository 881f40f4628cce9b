// The native facilities without a backend: alerts and share panels drawn on the stage,
// the address rule, web views following their holders, the photo library, events.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "native-fixture.h"
#include "platform/display/text.h"
#include "platform/display/utf8.h"

namespace plat::test {
namespace {

// Each test gets a fresh fixture, so the record and the host's lists start empty, but cases looped
// inside one test share them.
class NativeTest : public ::testing::Test, public NativeFixture {};

// Button indexes are 1-based in the order given. The listener asks isAlertShown() from inside its
// own call, which proves that the alert is closed before the answer is delivered and that a
// listener may therefore open another one.
TEST_F(NativeTest, TheTappedAlertButtonReachesTheListenerAfterTheAlertCloses) {
    const struct {
        std::vector<std::string> buttons;
        std::string tap;
        int index;
    } cases[] = {
        {{"Tentar novamente", "Tentarei mais tarde"}, "Tentarei mais tarde", 2},
        {{"Tentar novamente", "Tentarei mais tarde"}, "Tentar novamente", 1},
        {{"Um", "Dois", "Três"}, "Três", 3},
        {{}, "OK", 1},  // an alert always has a way out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        int chosen = -1;
        // Starts as true so that a listener that never ran fails the check below.
        bool shownDuringListener = true;
        native.showAlert("Oopps", "Houve um problema na comunicação. O que deseja fazer?",
                         c.buttons, [&](int index) {
                             chosen = index;
                             shownDuringListener = native.isAlertShown();
                         });
        EXPECT_TRUE(shows("Oopps"));
        EXPECT_TRUE(shows("Houve um problema na comunicação. O que deseja fazer?"));
        ASSERT_TRUE(tapText(c.tap));
        EXPECT_EQ(chosen, c.index);
        EXPECT_FALSE(shownDuringListener);
        EXPECT_FALSE(shows("Oopps"));
    }
    // The four cases went through the same Native, and the record keeps them after they close.
    EXPECT_EQ(native.record().alerts.size(), 4u);
    EXPECT_EQ(native.record().alerts[0].buttons.size(), 2u);
}

// Cancelling answers 0, which no button can, since buttons start at 1. The order of answers shows
// when each one is given: the queued third is answered at its cancellation, then the shown first,
// and the second only when its button is tapped.
TEST_F(NativeTest, AlertsQueueAndACancelledOneAnswersZero) {
    std::vector<std::string> answers;
    const auto first = native.showAlert(
        "Primeiro", "", {"Ok"}, [&](int i) { answers.push_back("1:" + std::to_string(i)); });
    native.showAlert("Segundo", "", {"Ok"},
                     [&](int i) { answers.push_back("2:" + std::to_string(i)); });
    const auto third = native.showAlert(
        "Terceiro", "", {"Ok"}, [&](int i) { answers.push_back("3:" + std::to_string(i)); });
    EXPECT_TRUE(shows("Primeiro"));
    EXPECT_FALSE(shows("Segundo"));

    native.cancelAlert(third);  // queued, never shown
    // Closing the shown alert brings up the next one in the queue at once, without a frame in
    // between.
    native.cancelAlert(first);
    EXPECT_TRUE(shows("Segundo"));
    ASSERT_TRUE(tapText("Ok"));
    EXPECT_FALSE(native.isAlertShown());
    // A stale id must not answer its listener twice or close whatever is shown now.
    native.cancelAlert(first);  // closed already: nothing happens
    EXPECT_EQ(answers, (std::vector<std::string>{"3:0", "1:0", "2:1"}));
}

// Two protections against a flood are checked. An alert equal to the one already up joins it, so a
// single tap answers all thirty listeners with 1. Different alerts queue up to kMaxAlerts, and
// those beyond that get 0 without being shown.
TEST_F(NativeTest, AnAlertAlreadyUpIsNotQueuedAgainAndTheQueueIsBounded) {
    // Thirty notifications pressing the same button: one alert, every caller answered.
    std::vector<int> answers;
    for (int i = 0; i < 30; ++i)
        native.showAlert("Button Pressed!", "ButtonID:7", {"OK"},
                         [&](int index) { answers.push_back(index); });
    ASSERT_TRUE(tapText("OK"));
    EXPECT_FALSE(native.isAlertShown());
    EXPECT_EQ(answers, std::vector<int>(30, 1));

    // A flood of different alerts: the first ones queue, the rest are answered cancelled.
    answers.clear();
    // Five more than the limit, so exactly the last five are expected to be refused.
    const int flood = static_cast<int>(Native::kMaxAlerts) + 5;
    // The sign carries the outcome: alert 3 adds 3 when its button is tapped and -3 when it is
    // cancelled. The loop variable is captured by value because the listeners run after the loop
    // has moved on.
    for (int i = 0; i < flood; ++i)
        native.showAlert("Alerta " + std::to_string(i), "", {"OK"},
                         [&answers, i](int index) { answers.push_back(index ? i : -i); });
    frame();
    int shown = 0;
    // The bound of twice the flood ends the loop even if alerts kept coming. The alerts are
    // expected in the order they were asked for, so the count of those already closed is also the
    // number in the next title.
    for (; shown < 2 * flood && native.isAlertShown(); ++shown) {
        EXPECT_TRUE(shows("Alerta " + std::to_string(shown)));
        ASSERT_TRUE(tapText("OK"));
    }
    EXPECT_EQ(shown, static_cast<int>(Native::kMaxAlerts));
    // Refused alerts are answered before the queued ones are tapped, so both lists are sorted and
    // only the outcomes are compared.
    std::sort(answers.begin(), answers.end());
    std::vector<int> expected;
    for (int i = 0; i < flood; ++i) expected.push_back(i < shown ? i : -i);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(answers, expected);
}

// However long the message, the alert fits the screen with its buttons on it; a short
// message is shown whole.
TEST_F(NativeTest, AnAlertKeepsItsButtonsOnTheScreen) {
    const struct {
        std::size_t length;
        std::vector<std::string> buttons;
        bool whole;
    } cases[] = {
        {40, {"OK"}, true},
        {20000, {"OK"}, false},
        {20000, {"Tentar novamente", "Tentarei mais tarde"}, false},
        {3000, {"Um", "Dois", "Três"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // The prefix has 9 bytes and each repeated word 5, because its accented letter takes two.
        // A length of 40 thus gives 9 + 7 * 5 = 44 bytes.
        std::string message = "ButtonID:";
        while (message.size() < c.length) message += "pão ";  // multi-byte, cut whole
        native.showAlert("Button Pressed!", message, c.buttons);
        frame();
        // shows() compares the complete text, so a shortened message counts as not shown.
        EXPECT_EQ(shows(message), c.whole);
        const double h = display.contentHeight();
        // A std::function because the lambda calls itself for the children. It visits hidden
        // objects too, so those texts must also lie within the screen.
        std::function<void(const DisplayObject&)> check = [&](const DisplayObject& o) {
            if (o.kind() == Kind::Text) {
                const Bounds b = o.contentBounds();
                const std::string& t = static_cast<const Text&>(o).text();
                EXPECT_GE(b.yMin, 0) << t.substr(0, 20);
                EXPECT_LE(b.yMax, h) << t.substr(0, 20);
                // Cleaning leaves valid UTF-8 unchanged, so a difference means that the message
                // was cut between the two bytes of a letter.
                EXPECT_EQ(sanitizeUtf8(t), t) << "cut inside a character";
            }
            if (o.kind() == Kind::Group || o.kind() == Kind::Container)
                for (const auto& child : static_cast<const Group&>(o).children()) check(*child);
        };
        check(display.stage());
        // The last button is the one a long message would push off first. Closing the alert here
        // also leaves the next case with an empty stage.
        ASSERT_TRUE(tapText(c.buttons.back()));
        EXPECT_FALSE(native.isAlertShown());
    }
}

// The second listener adds 10, so its cancellation is recorded as 10 + 0 and can be told from the
// first one's 0. The result of cancelShownAlert() says whether there was an alert to cancel, and
// it turns false once the queue has run out.
TEST_F(NativeTest, TheShownAlertCancelledAnswersZero) {
    std::vector<int> answers;
    native.showAlert("Primeiro", "", {"Ok"}, [&](int i) { answers.push_back(i); });
    native.showAlert("Segundo", "", {"Ok"}, [&](int i) { answers.push_back(10 + i); });
    EXPECT_TRUE(native.cancelShownAlert());
    EXPECT_TRUE(shows("Segundo"));
    EXPECT_TRUE(native.cancelShownAlert());
    EXPECT_FALSE(native.cancelShownAlert());
    EXPECT_EQ(answers, (std::vector<int>{0, 10}));
}

// tapText() gives the tap to one object, the front-most tappable one under the message. It returns
// true here, so something tappable that belongs to the alert took the tap, and taking it neither
// closed the alert nor let it through to the rectangle.
TEST_F(NativeTest, AnAlertCoversWhatIsBelow) {
    bool belowTapped = false;
    Rect* below = display.stage().newRect(160, 284, 320, 568);
    below->setHitTestable(true);
    // Assigns the flag and returns true, which reports the tap as handled.
    below->onTap = [&](const TapEvent&) { return belowTapped = true; };
    native.showAlert("Aplicativo Velimar Quostra", "A foto foi salva!", {"Ok"});
    frame();
    ASSERT_TRUE(tapText("A foto foi salva!"));  // the message itself is no button
    EXPECT_FALSE(belowTapped);
    EXPECT_TRUE(native.isAlertShown());
}

// The last child of the stage is drawn in front. The frame has to lift both panels over the menu
// again and keep the alert above the share panel.
TEST_F(NativeTest, PanelsStayAboveWhatTheAppBringsToTheFrontWithoutRedrawingForNothing) {
    native.showShare({ShareRequest::Kind::SocialPopup, "Texto", std::nullopt, std::nullopt});
    native.showAlert("Alerta", "", {"Ok"});
    Group* menu = display.stage().newGroup();  // e.g. the side menu, put on top afterwards
    menu->toFront();
    frame();
    Group& stage = display.stage();
    const std::size_t n = stage.numChildren();
    EXPECT_EQ(stage.child(n - 1)->name, "alert");
    EXPECT_EQ(stage.child(n - 2)->name, "share");
    // Once the order is right, a further frame must leave it alone. Restacking on every frame
    // would mark the display as changed and cause a redraw each time.
    display.clearChanges();
    frame();
    EXPECT_FALSE(display.hasChanges());
}

// The scheme decides: web and store addresses go to the host, local files and scripts are refused.
// Both outcomes are recorded, so openURL() can be checked without a real system behind it.
TEST_F(NativeTest, OnlyWebAndStoreAddressesReachTheSystem) {
    EXPECT_TRUE(native.openURL("https://vexa.com.br"));
    EXPECT_TRUE(native.openURL("itms-apps://itunes.apple.com/app/id1"));
    EXPECT_FALSE(native.openURL("file:///etc/passwd"));
    EXPECT_FALSE(native.openURL("javascript:alert(1)"));
    EXPECT_EQ(host.opened, (std::vector<std::string>{"https://vexa.com.br",
                                                     "itms-apps://itunes.apple.com/app/id1"}));
    EXPECT_EQ(native.record().openedURLs, host.opened);
    EXPECT_EQ(native.record().refusedURLs,
              (std::vector<std::string>{"file:///etc/passwd", "javascript:alert(1)"}));
}

TEST_F(NativeTest, AWebViewFollowsItsHolderAndGoesWithIt) {
    Group* content = display.stage().newGroup();
    content->setPosition(0, 100);
    auto view = native.newWebView(*content, 15, 10, 290, 300);
    ASSERT_EQ(host.ports.size(), 1u);
    // The shared log outlives the port, so it can still be read after the port has been destroyed.
    auto port = host.ports[0];
    EXPECT_TRUE(port->visible);
    ASSERT_FALSE(port->frames.empty());
    // The group's offset of 100 is added to the view's own 10, giving a top of 110 and, with a
    // height of 300, a bottom of 410.
    EXPECT_EQ(port->frames.back(), Bounds::of(15, 110, 305, 410));
    EXPECT_EQ(view->holder()->width(), 290);

    view->load("https://vexa.com.br/noticia?param_app=1");
    EXPECT_EQ(port->loads.back(), "https://vexa.com.br/noticia?param_app=1");
    EXPECT_EQ(native.record().webViewLoads.back(), "https://vexa.com.br/noticia?param_app=1");
    view->load("file:///etc/passwd");  // content cannot show local files
    // The refused address never reached the port, so the last load is still the earlier page.
    EXPECT_EQ(port->loads.back(), "https://vexa.com.br/noticia?param_app=1");

    std::vector<std::string> seen;
    view->onUrlRequest = [&](const WebViewEvent& e) { seen.push_back(e.type + " " + e.url); };
    // Plays the part of the native side reporting a followed link. The raw pointer is good only
    // while the view lives, hence before the removal below.
    host.livePorts[0]->onEvent({"https://outro.com/", "link", false, {}});
    EXPECT_EQ(seen, (std::vector<std::string>{"link https://outro.com/"}));

    content->setX(250);  // the side menu slides the content aside
    frame();
    frame();  // placed once it rests
    // The left edge is 250 + 15 = 265 and the right edge 265 + 290 = 555.
    EXPECT_EQ(port->frames.back(), Bounds::of(265, 110, 555, 410));

    content->setVisible(false);
    frame();
    EXPECT_FALSE(port->visible);
    content->setVisible(true);
    frame();
    EXPECT_TRUE(port->visible);

    // A platform panel is drawn on the canvas, so the native view steps aside for it.
    native.showAlert("Título", "", {"Ok"});
    frame();
    EXPECT_FALSE(port->visible);
    ASSERT_TRUE(tapText("Ok"));
    frame();
    EXPECT_TRUE(port->visible);

    // Removing the parent takes the holder along, and the next frame notices it and destroys the
    // port. The view object itself remains with the caller, so its methods must bear being called
    // afterwards.
    content->removeSelf();
    frame();
    EXPECT_TRUE(port->destroyed);
    EXPECT_EQ(view->holder(), nullptr);
    view->load("https://ignored");  // harmless after removal
    view->removeSelf();
}

// The native view lies over the canvas, unclipped and opaque: whenever the canvas has to
// draw over it, around it or through it, the holder shows the view's last picture instead.
TEST_F(NativeTest, AWebViewStandsAsAStillPictureWhileItCannotBeOnTop) {
    Group* screen = display.sceneLayer().newGroup();
    // A clip of 320 by 480 from the top left corner. The view spans 15 to 305 across and 10 to 310
    // down, so it lies fully inside until the content is scrolled.
    Container* clip = screen->newContainer(320, 480);
    clip->setAnchor(0, 0);
    Group* content = clip->newGroup();
    auto view = native.newWebView(*content, 15, 10, 290, 300);
    auto port = host.ports.at(0);
    Group* above = display.stage().newGroup();  // drawn after the screen, as the side menu
    Rect* cover = above->newRect(0, 0, 100, 100);
    cover->setAnchor(0, 0);
    above->setVisible(false);
    // Looks the picture up afresh each time, because it may be created or removed between frames.
    const auto still = [&]() -> Image* {
        auto* holder = static_cast<Group*>(view->holder());
        for (std::size_t i = 0; i < holder->numChildren(); ++i)
            if (holder->child(i)->name == "webViewStill")
                return static_cast<Image*>(holder->child(i));
        return nullptr;
    };
    frame();
    ASSERT_TRUE(port->visible);
    EXPECT_EQ(still(), nullptr);  // nothing taken while nothing asked for it

    const struct {
        const char* name;
        std::function<void()> apply, undo;
        bool takesStill;  // false: nothing of it shows, so nothing to draw
    } cases[] = {
        {"sliding", [&] { content->setX(content->x() + 4); }, [&] { content->setX(0); }, true},
        {"under a panel", [&] { native.showAlert("Título", "", {"Ok"}); },
         [&] { ASSERT_TRUE(tapText("Ok")); }, true},
        {"fading", [&] { screen->setAlpha(0.5); }, [&] { screen->setAlpha(1); }, true},
        {"under the menu",
         [&] {
             // The square then spans 60 to 160 down and 0 to 100 across, which overlaps the view.
             above->setVisible(true);
             above->setPosition(0, 60);
         },
         [&] { above->setPosition(0, 500); }, true},  // shown, but beside the view
        {"clipped by a scrolled list", [&] { content->setY(-40); }, [&] { content->setY(0); },
         true},
        {"hidden", [&] { screen->setVisible(false); }, [&] { screen->setVisible(true); }, false},
    };
    // Each case holds for two frames (a slide goes on), then ends and the view rests.
    for (const auto& c : cases) {
        // Counted before the case starts, so that pictures from earlier cases do not matter.
        const std::size_t taken = port->stills.size();
        for (int i = 0; i < 2; ++i) {
            c.apply();
            frame();
        }
        EXPECT_FALSE(port->visible) << c.name;
        if (c.takesStill) {
            // One new picture each time, of what the view showed last.
            ASSERT_EQ(port->stills.size(), taken + 1) << c.name;
            ASSERT_NE(still(), nullptr) << c.name;
            EXPECT_EQ(still()->file(), port->stills.back()) << c.name;
            EXPECT_EQ(still()->directory(), Directory::Temporary) << c.name;
            EXPECT_TRUE(still()->exists()) << c.name;
            // The picture is shown at the view's own width of 290, so the swap does not shift the
            // content.
            EXPECT_EQ(still()->width(), 290) << c.name;
        } else {
            EXPECT_EQ(port->stills.size(), taken) << c.name;
        }
        c.undo();
        // One frame to see that the reason has ended and one at rest, as with any move.
        frame();
        frame();
        EXPECT_TRUE(port->visible) << c.name;
    }
    EXPECT_EQ(port->frames.back(), Bounds::of(15, 10, 305, 310));
}

// Results come from a later frame, in the order of the calls. A missing file and an empty path
// both report false, yet are recorded like the others, which makes four entries. The fixture does
// not create the library folder, so the first save has to.
TEST_F(NativeTest, SavingToThePhotoLibraryCopiesTheFileAndReportsLater) {
    const auto photo = dir / "abc.jpg";
    std::ofstream(photo) << "jpeg";
    std::vector<bool> outcomes;
    native.saveImageToLibrary(photo.string(), [&](bool ok) { outcomes.push_back(ok); });
    native.saveImageToLibrary(photo.string(), [&](bool ok) { outcomes.push_back(ok); });
    native.saveImageToLibrary((dir / "not-there.jpg").string(),
                              [&](bool ok) { outcomes.push_back(ok); });
    native.saveImageToLibrary("", [&](bool ok) { outcomes.push_back(ok); });
    EXPECT_TRUE(outcomes.empty());  // never inside the call
    frame();
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(std::filesystem::exists(host.library / "abc.jpg"));
    // The same name saved twice gets a number before the extension, so no earlier photo is
    // overwritten.
    EXPECT_TRUE(std::filesystem::exists(host.library / "abc-2.jpg"));  // the first is kept
    EXPECT_EQ(native.record().savedPhotos.size(), 4u);
}

// The three requests differ in what they carry, and the panel offers choices to match. Text and
// link are copied as one entry joined by a line break, and choosing an action closes the panel.
TEST_F(NativeTest, ShareSheetsListWhatTheyShareAndOfferTheDesktopChoices) {
    const auto image = dir / "foto.jpg";
    std::ofstream(image) << "jpeg";
    native.showShare({ShareRequest::Kind::ActivitySheet, "Olha que foto legal!",
                      "https://velimar.com.br", image.string()});
    EXPECT_TRUE(shows("Olha que foto legal!"));
    EXPECT_TRUE(shows("https://velimar.com.br"));
    // Only the file name is displayed, not its folder.
    EXPECT_TRUE(shows("Imagem: foto.jpg"));
    ASSERT_TRUE(tapText("Copiar texto e link"));
    EXPECT_EQ(host.clipboard,
              (std::vector<std::string>{"Olha que foto legal!\nhttps://velimar.com.br"}));
    EXPECT_FALSE(native.isShareShown());

    native.showShare({ShareRequest::Kind::SocialPopup, "Notícia - Veja mais em x", std::nullopt,
                      image.string()});
    EXPECT_TRUE(shows("Compartilhar via"));
    ASSERT_TRUE(tapText("Salvar imagem"));
    frame();
    EXPECT_TRUE(std::filesystem::exists(host.library / "foto.jpg"));

    native.showShare({ShareRequest::Kind::SocialPopup, "Só texto", std::nullopt, std::nullopt});
    // Without an image there is nothing to save, so that choice is left out.
    EXPECT_FALSE(shows("Salvar imagem"));
    ASSERT_TRUE(tapText("Fechar"));
    EXPECT_FALSE(native.isShareShown());
    ASSERT_EQ(native.record().shares.size(), 3u);
    EXPECT_EQ(native.record().shares[2].message, "Só texto");
}

// The first listener removes itself while it is being called. The second must still hear that same
// event, so the removal may not make the dispatch skip a listener, and the first must be silent
// from the next event on.
TEST_F(NativeTest, SystemEventListenersMayLeaveWhileAnEventIsDispatched) {
    std::vector<std::string> heard;
    // Declared before the listener is added because the lambda reads the id by reference, when the
    // event arrives and the real value has been stored.
    Native::ListenerId once = 0;
    once = native.addSystemEventListener([&](const SystemEvent& e) {
        heard.push_back("once " + e.type);
        native.removeSystemEventListener(once);
    });
    native.addSystemEventListener(
        [&](const SystemEvent& e) { heard.push_back("always " + e.type); });
    native.dispatchSystemEvent({"applicationSuspend"});
    native.dispatchSystemEvent({"applicationResume"});
    // An id that was never given out is ignored.
    native.removeSystemEventListener(12345);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"once applicationSuspend", "always applicationSuspend",
                                        "always applicationResume"}));
}

// Each style goes to the host in order and statusBar() returns the latest. An exit request does
// two things: it tells the listeners, so that the app can react, and it asks the host once.
TEST_F(NativeTest, StatusBarAndExitRequestsReachTheHost) {
    std::vector<std::string> heard;
    native.addSystemEventListener([&](const SystemEvent& e) { heard.push_back(e.type); });
    native.setStatusBar(StatusBarStyle::Hidden);
    native.setStatusBar(StatusBarStyle::Translucent);
    EXPECT_EQ(native.statusBar(), StatusBarStyle::Translucent);
    EXPECT_EQ(host.styles, native.record().statusBarStyles);
    native.requestExit();
    EXPECT_EQ(host.exits, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"applicationExit"}));
}

}  // namespace
}  // namespace plat::test
