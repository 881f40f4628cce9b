#pragma once
// The web view and the media player live in a shared library of their own, opened the
// first time one is made, so that a start which shows neither never loads the web
// engine or libmpv (hundreds of shared objects and an OpenGL context).
#include <functional>
#include <string>

#include "platform/native/media-player.h"
#include "platform/native/web-view-port.h"

class QImage;
class QRectF;
class QWidget;

namespace plat::qt {

// Runs work on the UI thread later; safe to call from any thread.
using PostToUi = std::function<void(std::function<void()>)>;
// Where a rectangle in content units lies in the canvas.
using ContentToWidget = std::function<QRectF(const QRectF& content)>;
// Makes a picture drawable as the file `file` of the temporary directory; a null one
// lets it go.
using HoldPicture = std::function<void(const std::string& file, const QImage& picture)>;

}  // namespace plat::qt

// The library's entry points, looked up by name; the caller owns what they return.
extern "C" {
plat::WebViewPort* vqNewWebViewPort(QWidget* canvas, const plat::qt::ContentToWidget* toWidget,
                                    const plat::qt::HoldPicture* hold);
plat::MediaPlayer* vqNewMediaPlayer(const plat::qt::PostToUi* post);
}
