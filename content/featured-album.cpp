/*
 * Fills the app's featured album from the service and brings its thumbnail and its best-fitting
 * picture into the image cache. download() asks the client for the answer, assign() copies it and
 * picks the variant key, and the two getters then look the pictures up in the copied list. The
 * caller's onDone runs when both downloads have reported, or at once when a picture is lacking.
 */
#include "content/featured-album.h"

#include <cmath>
#include <limits>

#include "content/content-client.h"
#include "support/debug-log.h"

namespace vq {

void FeaturedAlbum::download(std::function<void()> onDone) {
    // The request holds only a weak pointer, so a pending answer does not keep the album alive.
    std::weak_ptr<FeaturedAlbum> weak = weak_from_this();
    server_.getFeaturedAlbum([weak, onDone](const Result<FeaturedAlbumAnswer>& r) {
        auto self = weak.lock();
        if (!self) return;
        const RemoteImage* thumb = nullptr;
        const RemoteImage* chosen = nullptr;
        if (r.result && r.data) {
            self->assign(*r.data, self->screenPixelWidth_);
            thumb = self->getThumbnailObj();
            chosen = self->getImageObj();
        }
        // Without the album or an address for either picture there is nothing to wait for:
        // the boot goes on with an empty album rather than staying on the splash.
        if (!thumb || thumb->url.empty() || !chosen || chosen->url.empty()) {
            self->print_("featured album: no album or picture address; going on without it");
            self->clear();
            if (onDone) onDone();
            return;
        }
        // Both callbacks share this counter, and the second to finish calls onDone. The success
        // flag is ignored, so a picture reported as failed counts too.
        auto pending = std::make_shared<int>(2);
        auto counted = [pending, onDone](bool, const std::string&, plat::Directory) {
            if (--*pending == 0 && onDone) onDone();
        };
        // Copies, because the pointers lead into the image list, which a later assign() or clear()
        // would replace.
        const RemoteImage thumbImage = *thumb, chosenImage = *chosen;
        self->server_.downloadImage(thumbImage.url, counted, plat::Directory::Temporary,
                                    thumbImage.declaredSize());
        self->server_.downloadImage(chosenImage.url, counted, plat::Directory::Temporary,
                                    chosenImage.declaredSize());
    });
}

void FeaturedAlbum::clear() {
    title.clear();
    subtitle.clear();
    artist.clear();
    description.clear();
    barcode.clear();
    buyDiscURL.clear();
    buyDigitalAlbumURL.clear();
    image.clear();
    imageKey.clear();
}

void FeaturedAlbum::assign(const FeaturedAlbumAnswer& answer, double screenPixelWidth) {
    title = answer.title;
    subtitle = answer.subtitle;
    artist = answer.artist;
    description = answer.description;
    barcode = answer.barcode;
    buyDiscURL = answer.buyDiscURL;
    buyDigitalAlbumURL = answer.buyDigitalAlbumURL;
    image = answer.image;
    imageKey = chooseImageKey(image, screenPixelWidth);
}

// With widths 320, 640 and 1080 and a screen of 750, the distances are 430, 110 and 330, so the
// 640 variant wins. The thumbnail competes like the others, and a variant without a width counts
// as 0 wide. An empty list gives an empty key.
std::string FeaturedAlbum::chooseImageKey(
    const std::vector<std::pair<std::string, RemoteImage>>& variants, double screenPixelWidth) {
    std::string best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& [key, img] : variants) {
        double d = std::abs(img.width.value_or(0) - screenPixelWidth);
        if (d < bestDistance) {
            bestDistance = d;
            best = key;
        }
    }
    return best;
}

// The pointer stays valid only until the image list changes.
const RemoteImage* FeaturedAlbum::find(const std::string& key) const {
    for (const auto& [k, img] : image)
        if (k == key) return &img;
    return nullptr;
}

}  // namespace vq
