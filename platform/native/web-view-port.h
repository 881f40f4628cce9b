#pragma once
// The backend's native web view, placed by the platform. Frames are in content units
// relative to the canvas' top-left corner.
#include <functional>
#include <string>

#include "platform/native/web-view-event.h"

namespace plat {

class WebViewPort {
public:
    virtual ~WebViewPort() = default;
    virtual void load(const std::string& url) = 0;
    virtual void reload() = 0;
    virtual void setFrame(double left, double top, double width, double height) = 0;
    virtual void setVisible(bool visible) = 0;
    // Keeps a picture of the page as it shows now, drawable as the picture `file` of the
    // temporary directory, until the port keeps another or goes: the holder draws it
    // while the native view cannot be on top. False when there is nothing to show yet.
    virtual bool holdStill(const std::string& file) = 0;

    // Set by the platform; the backend calls it on the UI thread.
    std::function<void(const WebViewEvent&)> onEvent;
};

}  // namespace plat
