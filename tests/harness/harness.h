#pragma once
// A platform on the Qt backend for tests: offscreen, on virtual time, with a device
// profile and fresh documents and temporary folders. Nothing of Qt starts before the
// first Harness is made, so test programs can list their tests without a display.
//
//   plat::test::Harness h("android");
//   startApp(h.platform());
//   h.advance(1000);              // timers and transitions at their exact times
//   EXPECT_TRUE(h.tapText("CARREGAR MAIS"));
//   h.pumpUntil([&] { return loaded; });   // real events, e.g. HTTP replies
//   h.screenshot("/tmp/news.png");
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/native/native-record.h"
#include "platform/platform.h"

namespace plat {
class Runtime;
class Display;
class Touch;
class SceneManager;
class Transitions;
class Text;
class DisplayObject;
namespace qt {
class Backend;
}
}  // namespace plat

namespace plat::test {

struct HarnessOptions {
    std::string device = "iphone";
    bool simulator = false;
    // The read-only resource folder; empty: a fresh empty one.
    std::filesystem::path resources;
    // A documents folder to start with, copied: what a later launch of the app finds.
    std::filesystem::path documentsFrom = {};
    // Make the window as well: shown on the display when there is one (xvfb-run), else
    // offscreen. The first harness of a test program decides which for all.
    bool window = false;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    explicit Harness(const std::string& device, bool simulator = false);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Platform& platform();
    Runtime& runtime();
    Display& display();
    Touch& touch();
    SceneManager& scenes();
    Transitions& transitions();
    qt::Backend& backend();
    // The fresh folder holding documents/ and temporary/ (removed with the harness).
    const std::filesystem::path& folder() const;

    // Virtual time forward by ms, frame by frame. Real events are not looked at.
    void advance(double ms);
    // Virtual time forward frame by frame until done() holds, at most maxMs. Returns done().
    bool advanceUntil(const std::function<bool()>& done, double maxMs);
    // Runs real events (network replies) and queued work, without moving virtual time,
    // until done() holds or realTimeoutMs of wall time have passed. Returns done().
    bool pumpUntil(const std::function<bool()>& done, double realTimeoutMs = 10000);
    // Runs the real events and queued work that are ready now, without waiting.
    void processPending();

    // Touches in content units. tap is down and up 50 ms apart.
    void touchDown(double x, double y);
    void touchMove(double x, double y);
    void touchUp(double x, double y);
    void tap(double x, double y);
    // Moves in frame steps from `from` to `to` over durationMs, then lifts.
    void drag(Point from, Point to, double durationMs = 300);
    // Taps the centre of the front-most shown text that reads exactly `text`; false when
    // there is none, or when touches were held as the finger went down (it did not land).
    bool tapText(std::string_view text);
    void key(const std::string& name);  // down, then up

    // Shown texts (the object and its ancestors visible and not transparent), front first.
    std::vector<Text*> findAllByText(std::string_view text) const;
    Text* findByText(std::string_view text) const;
    // Every shown text that lies on screen, in drawing order (front-most last).
    std::vector<std::string> textsOnScreen() const;
    // Whether a shown object lies at least partly on screen.
    bool isOnScreen(const DisplayObject& obj) const;

    nlohmann::json dumpTree();
    // Renders exactly what the window shows and writes it as PNG.
    bool screenshot(const std::filesystem::path& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat::test
