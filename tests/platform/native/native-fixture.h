#pragma once
// A headless platform for the native facilities: virtual time, a fixed font, a host
// that records what reached the "system".
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/fixed-font-engine.h"
#include "platform/native/native-host.h"
#include "platform/native/native-record.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"

namespace plat::test {

struct FakeWebViewPort final : WebViewPort {
    struct Log {
        std::vector<std::string> loads;
        std::vector<Bounds> frames;
        std::vector<std::string> stills;
        bool visible = false;
        bool destroyed = false;
    };
    explicit FakeWebViewPort(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    ~FakeWebViewPort() override { log_->destroyed = true; }
    void load(const std::string& url) override { log_->loads.push_back(url); }
    void reload() override { log_->loads.push_back("(reload)"); }
    void setFrame(double l, double t, double w, double h) override {
        log_->frames.push_back(Bounds::of(l, t, l + w, t + h));
    }
    void setVisible(bool v) override { log_->visible = v; }
    // A still is a picture of the size the view was placed at, when it has shown.
    bool holdStill(const std::string& file) override {
        if (!log_->visible || !images_) return false;
        log_->stills.push_back(file);
        images_->add(Directory::Temporary, file, {int(frames().width()), int(frames().height())});
        return true;
    }
    Bounds frames() const { return log_->frames.empty() ? Bounds{} : log_->frames.back(); }
    MemoryImageSource* images_ = nullptr;
    std::shared_ptr<Log> log_;
};

struct FakeHost final : NativeHost {
    std::vector<std::string> opened;
    std::vector<std::string> clipboard;
    std::vector<StatusBarStyle> styles;
    std::vector<std::shared_ptr<FakeWebViewPort::Log>> ports;
    std::vector<FakeWebViewPort*> livePorts;
    MemoryImageSource* images = nullptr;  // where ports keep their stills
    int exits = 0;
    std::filesystem::path library;

    bool openExternal(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::unique_ptr<WebViewPort> newWebViewPort() override {
        ports.push_back(std::make_shared<FakeWebViewPort::Log>());
        auto port = std::make_unique<FakeWebViewPort>(ports.back());
        port->images_ = images;
        livePorts.push_back(port.get());
        return port;
    }
    std::unique_ptr<MediaPlayer> newMediaPlayer() override { return nullptr; }
    std::string photoLibraryDirectory() override { return library.string(); }
    void setStatusBar(StatusBarStyle style) override { styles.push_back(style); }
    void copyToClipboard(const std::string& text) override { clipboard.push_back(text); }
    void requestExit() override { ++exits; }
};

class NativeFixture {
public:
    NativeFixture();
    ~NativeFixture();

    // Texts drawn on the stage, front to back not guaranteed.
    std::vector<std::string> texts() const;
    bool shows(const std::string& text) const;
    // Taps the front-most tappable object under the centre of the text; false if none.
    bool tapText(const std::string& text);
    void frame() { runtime.advance(Runtime::kFrameMs); }

    std::filesystem::path dir;  // fresh per fixture
    Runtime runtime;
    FixedFontEngine fonts;
    MemoryImageSource images;
    Display display{runtime, fonts, images};
    FakeHost host;
    Native native{runtime, display, host};
};

}  // namespace plat::test
