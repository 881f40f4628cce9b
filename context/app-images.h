#pragma once
// The app's image catalogue: every picture it draws, by screen group and entry name.
#include "toolkit/image-catalogue.h"

namespace vq {

// contentWidth/contentHeight size the full-screen entries (top bar, menu background).
ImageCatalogue makeImageCatalogue(double contentWidth, double contentHeight);

}  // namespace vq
