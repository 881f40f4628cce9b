/*
 * Builds the web view port and the media player behind C names, copying the functions passed in;
 * the pointers to them must not be null.
 */
#include "platform/qt/views/views-module.h"

#include "platform/qt/views/native-media-player.h"
#include "platform/qt/views/native-web-view.h"

extern "C" {

plat::WebViewPort* vqNewWebViewPort(QWidget* canvas, const plat::qt::ContentToWidget* toWidget,
                                    const plat::qt::HoldPicture* hold) {
    return new plat::qt::QtWebViewPort(canvas, *toWidget, *hold);
}

plat::MediaPlayer* vqNewMediaPlayer(const plat::qt::PostToUi* post) {
    return new plat::qt::MpvPlayer(*post);
}
}
