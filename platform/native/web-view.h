#pragma once
// A native web view held by a display object: it sits over the canvas where its
// holder is drawn, follows the holder when it moves or hides, and goes away with it.
#include <functional>
#include <memory>
#include <string>

#include "platform/native/web-view-event.h"

namespace plat {

class DisplayObject;

class WebView {
public:
    virtual ~WebView() = default;

    // The display object the app moves (e.g. slides aside with the side menu);
    // nullptr once it is removed. Removing it removes the native view.
    virtual DisplayObject* holder() const = 0;
    virtual void load(const std::string& url) = 0;
    virtual void reload() = 0;
    virtual const std::string& url() const = 0;  // last address asked for
    // Removes the holder (and so the view); harmless twice.
    virtual void removeSelf() = 0;

    // Every address loaded or finished loading.
    std::function<void(const WebViewEvent&)> onUrlRequest;
};

}  // namespace plat
