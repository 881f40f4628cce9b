#pragma once
// The platform made real on Qt: builds every part of plat::Platform for one device
// profile, draws the display tree into the device's screen and shows it in a window.
// The Qt application must exist before a Backend is made (ensureApplication).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/native/status-bar.h"
#include "platform/platform.h"
#include "platform/system/device-profile.h"

namespace plat::qt {

class NativeServices;
class ScreenCanvas;

// One drawn frame, as a frame observer hears of it.
struct FrameStats {
    std::uint64_t frame = 0;  // counts drawn frames from 1
    double buildMs = 0;       // the runtime's step before it: timers, listeners, tweens
    double drawMs = 0;        // painting the changed region and the status bar
    int drawn = 0;            // leaves painted
    int rasterized = 0;       // rasters made
};

struct BackendOptions {
    DeviceProfile device = defaultDeviceProfile();
    bool simulator = false;
    // Tests: time moves only through Runtime::advance. Otherwise a real clock drives it.
    bool virtualClock = false;
    // Whether a window shows the screen (a run without one can still take screenshots).
    // It opens for the first frame, so the app's first screen is made before it.
    bool window = false;
    Files::Roots roots;
    // Names the photo library's folder and the socket that takes --notify.
    std::string appName = "velimar-app";
    std::string title;  // the window's
    // Memory for decoded pictures and rasters; 0: three screens of the device's pixels.
    std::size_t pictureMemoryBytes = 0;
    // Whether the frame loop uses the time between its frames for prepare() (a caller
    // that draws frames itself may do that on its own).
    bool prepareWhenIdle = true;
    // A scripted run offscreen: time the app would spend waiting for its next timer or
    // frame passes at once while nothing outside it (a request, a picture decode, a media
    // load) is under way, so a flow takes the time its work takes, not its waits. Its media
    // players play on the runtime's clock.
    bool skipIdleTime = false;
};

class Backend {
public:
    explicit Backend(BackendOptions options);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    Platform& platform();
    const DeviceProfile& device() const;

    // Lets the app call a font file by name ("Gotham-Black" -> .../Lato-Black.ttf).
    bool addFont(const std::string& name, const std::filesystem::path& file);

    void setStatusBar(StatusBarStyle style);
    StatusBarStyle statusBar() const;

    // Draws the frame now if anything changed since the last one (always when forced);
    // returns whether it drew.
    bool renderFrame(bool force = false);
    // The device screen as the window shows it, as PNG. False when it cannot be written.
    bool saveScreenshot(const std::filesystem::path& file);
    // The screen's pixel at (x, y) in device pixels as 0xAARRGGBB, after renderFrame (with
    // a window: as of the last screenshot, the device screen being drawn only for those).
    unsigned pixel(int x, int y) const;

    struct RenderStats {
        int drawn = 0, rasterized = 0, skipped = 0;
        long long damagedPixels = 0;  // repainted, of the whole screen's
        std::size_t cachedRasters = 0;
        std::size_t pictureBytes = 0;  // decoded pictures and rasters held
        int prepared = 0;              // rasters made ahead in idle time, so far
        int decoded = 0;               // pictures decoded, so far
        int decodedAgain = 0;          // of those, decoded before and let go since
    };
    RenderStats lastRender() const;

    // Called after every drawn frame (never for a frame with nothing to draw); one
    // observer, replaced by the next call, removed by an empty function.
    // A request, a picture decode or a media player (a clocked one: its load) is under way:
    // what it brings comes in wall time, not on the runtime's clock.
    bool outsideWorkPending();
    // Of those, a request or a picture decode: work that ends by itself, unlike a player.
    bool answersPending();
    // With skipIdleTime: while this answers true, time is not skipped (a flow waits for
    // something outside the app on the wall clock).
    void setWallClockNeeded(std::function<bool()> needed);
    void setFrameObserver(std::function<void(const FrameStats&)> observer);

    // Uses at most ms of idle time for the app's idle work (Runtime::addIdleWork) and to
    // make ahead the rasters of what is about to come into view; returns whether any is
    // left. The app's frame loop does this by itself
    // between the frames it draws.
    bool prepare(double ms);
    // Gives the workers decoding pictures at most ms (idle time between frames); returns
    // whether they have all finished.
    bool waitForPictures(double ms);

    // See BackendOptions::pictureMemoryBytes.
    void setPictureMemory(std::size_t bytes);

    // The native facilities and the push, analytics and advert clients.
    NativeServices& native();

    // The window's key handler, also for keys that do not come from a window (a UI
    // script): hands the key to the app and returns whether it took it. A back key that it
    // does not take asks the platform to end the app (Native::requestExit).
    bool windowKey(const std::string& name, bool down);

    // The window's canvas (opened now if it was not yet); nullptr without a window.
    ScreenCanvas* canvas();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat::qt
