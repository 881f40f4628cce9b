/*
 * Turns a picture name into the variant file to draw, both when the image is built and when it is
 * pointed at another file. An empty result is logged and leaves a normal object with its size, so
 * callers need no special case.
 */
#include "platform/display/image.h"

#include <algorithm>

#include "platform/display/display.h"
#include "platform/runtime/log.h"

namespace plat {

Image::Image(Display& display, const std::string& file, Directory dir, double w, double h)
    : DisplayObject(display, Kind::Image), file_(file), dir_(dir) {
    width_ = std::max(0.0, w);
    height_ = std::max(0.0, h);
    resolved_ = display.resolveImage(dir_, file_);
    if (resolved_.empty()) log("display: picture missing: ", toString(dir_), "/", file_);
}

void Image::setFile(const std::string& file, Directory dir) {
    file_ = file;
    dir_ = dir;
    resolved_ = display().resolveImage(dir_, file_);
    if (resolved_.empty()) log("display: picture missing: ", toString(dir_), "/", file_);
    contentChanged();
}

void Image::setFillColor(const Color& tint) {
    // An equal tint returns early and reports no change.
    if (tint == tint_) return;
    tint_ = tint;
    contentChanged();
}

}  // namespace plat
