#pragma once
// The narrow environment that controls and cards are built with, on the headless platform:
// virtual time, fixed-width fonts (5 units a character at size 10), pictures known by size
// only, a native layer that records what it is asked (shares, opened addresses), the app's
// image catalogue and theme. No app boots and no server runs.
//
//   class MyControl : public EnvironmentTest {};
//   TEST_F(MyControl, ...) { auto* b = newButton(env, {...}); tap(160, 100); advance(60); }
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/native/native-host.h"
#include "platform/native/native-record.h"
#include "platform/native/native.h"
#include "tests/platform/display/core-fixture.h"
#include "toolkit/environment.h"

namespace vq::test {

// A native host that opens nothing: the native layer records the requests itself.
class NullHost final : public plat::NativeHost {
public:
    // What the system answers to an outside address (false: no browser on the machine).
    bool opens = true;
    bool openExternal(const std::string&) override { return opens; }
    std::unique_ptr<plat::WebViewPort> newWebViewPort() override { return nullptr; }
    std::unique_ptr<plat::MediaPlayer> newMediaPlayer() override { return nullptr; }
    std::string photoLibraryDirectory() override { return {}; }
    void setStatusBar(plat::StatusBarStyle) override {}
    void copyToClipboard(const std::string&) override {}
    void requestExit() override {}
};

class EnvironmentTest : public ::testing::Test {
protected:
    EnvironmentTest();
    ~EnvironmentTest() override;

    void advance(double ms) { core.runtime.advance(ms); }
    // Fingers in content units; a tap is down and up 50 ms apart.
    void down(double x, double y) { core.touch.inject(plat::TouchPhase::Began, x, y, 0); }
    void move(double x, double y) { core.touch.inject(plat::TouchPhase::Moved, x, y, 0); }
    void up(double x, double y) { core.touch.inject(plat::TouchPhase::Ended, x, y, 0); }
    void tap(double x, double y);
    // Down, moves frame by frame over durationMs, then up.
    void drag(double x0, double y0, double x1, double y1, double durationMs = 300);
    plat::NativeRecord& record() { return native->record(); }

    std::filesystem::path root;
    plat::testing::Core core;
    std::unique_ptr<plat::Files> files;
    NullHost host;
    std::unique_ptr<plat::Native> native;
    plat::Platform platform;
    Environment env{platform};
    std::vector<std::string> events;  // what env.analytics logged
};

}  // namespace vq::test
