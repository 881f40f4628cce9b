#pragma once
// The app's service client on the real platform parts (virtual time, headless fonts) and
// the local content server on 127.0.0.1, started on a port the OS picks.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/content-client.h"
#include "context/app-config.h"
#include "context/context.h"
#include "context/device.h"
#include "platform/display/display.h"
#include "platform/display/fixed-font-engine.h"
#include "platform/files/files.h"
#include "platform/native/native-host.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"
#include "platform/transition/transitions.h"
#include "screens/scene-no-internet.h"
#include "server/content-server.h"
#include "shell/start-up.h"
#include "tests/content/loopback-http.h"
#include "tests/toolkit/environment-fixture.h"

namespace vq::test {

// A PNG of the given size, written by hand (no pixels need to be decoded in these tests).
std::string pngBytes(int width, int height);

// Knows a file as a picture when it is a PNG that ends with its closing chunk, so a
// truncated file is not one.
class PngFileSource final : public plat::ImageSource {
public:
    explicit PngFileSource(const plat::Files* files) : files_(files) {}
    std::optional<plat::PixelSize> probe(plat::Directory dir,
                                         const std::string& file) const override;

private:
    const plat::Files* files_;
};

class ServiceTest : public ::testing::Test {
protected:
    ServiceTest();
    ~ServiceTest() override;

    // Runs queued completions and timers for ms of virtual time.
    void advance(double ms = 20) { runtime.advance(ms); }
    // The service client again, from config and ctx->DEVICE as they are now, wired to the
    // connection-lost screen as start-up wires it.
    void remakeServer();
    // A scene that does nothing, to stand for the screens that make requests.
    void registerBlankScene(const std::string& name);
    // The parameters of every service request the app sent for operation, decoded.
    std::vector<std::map<std::string, std::string>> serviceRequests(
        const std::string& operation) const;
    // The front-most visible text object showing exactly `text`, or nullptr.
    plat::Text* findText(const std::string& text) const;
    // Puts a finger down on the text and lifts it there; false when no such text shows.
    bool tapText(const std::string& text);

    std::filesystem::path root;
    plat::Runtime runtime;
    plat::FixedFontEngine fonts;
    std::unique_ptr<plat::Files> files;
    PngFileSource images{nullptr};
    std::unique_ptr<plat::Display> display;
    std::unique_ptr<plat::Touch> touch;
    std::unique_ptr<plat::Transitions> transitions;
    std::unique_ptr<plat::SceneManager> scenes;
    NullHost host;
    std::unique_ptr<plat::Native> native;
    LoopbackHttp http{runtime};
    plat::Platform platform;
    std::unique_ptr<Context> ctx;
    std::unique_ptr<vexa::ContentServer> content;
    std::shared_ptr<AppConfig> config;
};

}  // namespace vq::test
