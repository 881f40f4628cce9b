#pragma once
// What the backend does for plat::Native that needs the operating system.
#include <memory>
#include <string>

#include "platform/native/media-player.h"
#include "platform/native/status-bar.h"
#include "platform/native/web-view-port.h"

namespace plat {

class NativeHost {
public:
    virtual ~NativeHost() = default;

    // The address has already passed isOpenableURL.
    virtual bool openExternal(const std::string& url) = 0;
    virtual std::unique_ptr<WebViewPort> newWebViewPort() = 0;
    virtual std::unique_ptr<MediaPlayer> newMediaPlayer() = 0;
    // The folder the photo library saves into (created on demand), e.g. ~/Pictures/<app>.
    virtual std::string photoLibraryDirectory() = 0;
    virtual void setStatusBar(StatusBarStyle style) = 0;
    virtual void copyToClipboard(const std::string& text) = 0;
    virtual void requestExit() = 0;
};

}  // namespace plat
