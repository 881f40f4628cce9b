/*
 * Finds pictures already on disk and downloads the others, reporting the outcome through a
 * callback. A fetch first checks for a usable file; otherwise it downloads, and the same check
 * judges the result. A failed download is tried again after a delay, once per file name, before
 * failure is reported.
 */
#include "service/image-cache.h"

#include <filesystem>
#include <fstream>

#include "platform/display/display.h"
#include "platform/files/files.h"
#include "platform/net/http.h"
#include "platform/platform.h"
#include "platform/runtime/runtime.h"

namespace vq {

namespace {

// A download cut short keeps a readable header, so the picture's own end marker decides:
// PNG ends with its IEND chunk, JPEG with FF D9, GIF with 3B. Other formats pass.
bool endsComplete(const std::filesystem::path& path) {
    // Opening at the end makes tellg() return the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    auto size = static_cast<long long>(in.tellg());
    // The tail read needs 12 bytes; a shorter file would put the seek below before its start.
    if (size < 12) return false;
    std::string head(8, '\0'), tail(12, '\0');
    in.seekg(0);
    in.read(head.data(), 8);
    in.seekg(size - 12);
    in.read(tail.data(), 12);
    if (!in) return false;
    // The closing PNG chunk is 12 bytes: 4 of length, 4 of type, 4 of checksum. Its type therefore
    // starts at offset 4 of the tail.
    if (head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return tail.compare(4, 4, "IEND") == 0;
    if (head.compare(0, 2, "\xFF\xD8") == 0) {
        auto end = tail.find_last_not_of('\0');  // some encoders pad after the marker
        return end != std::string::npos && end >= 1 && tail.compare(end - 1, 2, "\xFF\xD9") == 0;
    }
    if (head.compare(0, 4, "GIF8") == 0) return tail.back() == '\x3B';
    return true;
}

}  // namespace

ImageCache::ImageCache(plat::Platform& platform, const DebugLog& print)
    : platform_(platform), print_(print) {}

bool ImageCache::has(const std::string& fileName, plat::Directory dir) const {
    // Without a display nothing can be probed, so no picture counts as present. Without file
    // access the probe alone decides.
    if (!platform_.display || !platform_.display->images().probe(dir, fileName)) return false;
    return !platform_.files || endsComplete(platform_.files->pathFor(fileName, dir));
}

// For an empty address or a picture already present, the callback runs before fetch returns. It
// may be empty.
void ImageCache::fetch(const std::string& url, OnFetched onFetched, plat::Directory dir) {
    if (url.empty()) {
        if (onFetched) onFetched(false);
        return;
    }
    const std::string fileName = fileNameFor(url);
    if (has(fileName, dir)) {
        if (onFetched) onFetched(true);
        return;
    }
    // The new directory goes along to the download, so its completion check looks where the file
    // was written.
    if (dir == plat::Directory::Resource) dir = plat::Directory::Temporary;
    download(url, fileName, dir, std::move(onFetched));
}

bool ImageCache::mayRetry(const std::string& fileName) {
    // insert() reports true only for a name not yet in the set. The retry belongs to the name, not
    // the fetch: a later fetch of the same file that fails is reported at once.
    return retried_.insert(fileName).second;
}

void ImageCache::download(const std::string& url, const std::string& fileName, plat::Directory dir,
                          OnFetched onFetched) {
    // The callback is copied into each handler because a failed attempt must hand it on to the
    // retry.
    platform_.http->download(
        url, platform_.files->dir(dir), fileName,
        lifetime_.bind([this, url, fileName, dir, onFetched](const plat::DownloadResult& r) {
            // What arrived but is not a picture counts as a failed download: never shown broken.
            if (!r.isError && has(fileName, dir)) {
                if (onFetched) onFetched(true);
                return;
            }
            print_("Network error - download failed");
            if (!mayRetry(fileName)) {
                if (onFetched) onFetched(false);
                return;
            }
            platform_.runtime->timerPerformWithDelay(
                kRetryDelayMs,
                lifetime_.bind([this, url, fileName, dir, onFetched](const plat::TimerEvent&) {
                    download(url, fileName, dir, onFetched);
                }));
        }));
}

}  // namespace vq
