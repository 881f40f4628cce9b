#pragma once
// The featured album: the current release shown on the home screen and at the top of
// the side menu. One record for the run, refilled each time the boot sequence runs.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/featured-album-answer.h"
#include "content/remote-image.h"

namespace vq {

class DebugLog;
class ContentClient;

struct FeaturedAlbum : std::enable_shared_from_this<FeaturedAlbum> {
    // Texts are empty until loaded; an empty link means none.
    std::string title, subtitle, artist, description, barcode;
    std::string buyDiscURL, buyDigitalAlbumURL;
    // Variants under "thumbnail", "@1x", "@2x", "@3x", in the answer's order.
    std::vector<std::pair<std::string, RemoteImage>> image;
    std::string imageKey;

    // screenPixelWidth picks the picture variant.
    FeaturedAlbum(ContentClient& server, double screenPixelWidth, const DebugLog& print)
        : server_(server), screenPixelWidth_(screenPixelWidth), print_(print) {}

    // Loads the album and its two pictures, then calls onDone once (the record must be
    // held by a shared_ptr: completions that outlive it do nothing). An answer without
    // its envelope, or one whose pictures have no address, still ends in onDone, with
    // the record emptied: a boot must never hang on the splash for want of an album.
    void download(std::function<void()> onDone);

    const RemoteImage* getThumbnailObj() const { return find("thumbnail"); }
    const RemoteImage* getImageObj() const { return find(imageKey); }

    // Copies the answer; the screen's pixel width picks imageKey.
    void assign(const FeaturedAlbumAnswer& answer, double screenPixelWidth);
    void clear();

    // The variant whose width is nearest to the screen's pixel width; first wins ties.
    static std::string chooseImageKey(
        const std::vector<std::pair<std::string, RemoteImage>>& variants, double screenPixelWidth);

private:
    const RemoteImage* find(const std::string& key) const;

    ContentClient& server_;
    double screenPixelWidth_;
    const DebugLog& print_;
};

}  // namespace vq
