/*
 * Builds the two native objects behind unmangled C names; both function pointers are dereferenced
 * and must not be null.
 */
#include "platform/qt/views/views_module.h"

#include "platform/qt/views/native_media_player.h"
#include "platform/qt/views/native_web_view.h"

extern "C" {

plat::WebViewPort* vqNewWebViewPort(QWidget* canvas, const plat::qt::ContentToWidget* toWidget) {
    return new plat::qt::QtWebViewPort(canvas, *toWidget);
}

plat::MediaPlayer* vqNewMediaPlayer(const plat::qt::PostToUi* post) {
    return new plat::qt::MpvPlayer(*post);
}
}
