#pragma once
// The Qt side of plat::Native: the system browser, WebEngine views over the canvas,
// libmpv players, the pictures folder, the clipboard and the end of the app.
#include <QRectF>
#include <functional>
#include <memory>
#include <string>

#include "platform/native/native-host.h"
#include "platform/qt/views/views-module.h"

class QWidget;

namespace plat {
class Runtime;
}

namespace plat::qt {

class QtNativeHost final : public plat::NativeHost {
public:
    // post: the runtime's thread-safe queue; photoLibrary: the folder saved photos go to.
    QtNativeHost(PostToUi post, std::string photoLibrary);

    // Web views are children of the canvas, placed through its content mapping; their
    // still pictures are held through `hold`.
    void attachCanvas(QWidget* canvas, ContentToWidget toWidget, HoldPicture hold);

    bool openExternal(const std::string& url) override;
    std::unique_ptr<WebViewPort> newWebViewPort() override;
    std::unique_ptr<MediaPlayer> newMediaPlayer() override;
    std::string photoLibraryDirectory() override;
    void setStatusBar(StatusBarStyle style) override;
    void copyToClipboard(const std::string& text) override;
    void requestExit() override;
    // Brings the window to the front (another launch of the app asked for it).
    void showWindow();
    // Players made from now on play on runtime's clock (ClockedMediaPlayer).
    void playOnClock(Runtime& runtime) { clock_ = &runtime; }
    // Players whose work runs on the wall clock: each one made and not yet destroyed, a
    // clocked one only while it loads.
    int livePlayers() const { return *livePlayers_; }

    // Set by the window to draw the status bar the app asked for.
    std::function<void(StatusBarStyle)> onStatusBar;
    // Tests and screen tours set this so that no browser starts; its answer is returned.
    std::function<bool(const std::string& url)> onOpenExternal;

    // The standard folder: the user's pictures, in a subfolder named after the app.
    static std::string standardPhotoLibrary(const std::string& appName);

private:
    PostToUi post_;
    std::string photoLibrary_;
    QWidget* canvas_ = nullptr;
    ContentToWidget toWidget_;
    HoldPicture hold_;
    std::shared_ptr<int> livePlayers_ = std::make_shared<int>(0);
    Runtime* clock_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for what outlives the host
};

}  // namespace plat::qt
