#include "support/image-cache.h"
#include "support/log-address.h"

#include <algorithm>
#include <cstdint>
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
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    auto size = static_cast<long long>(in.tellg());
    if (size < 12) return false;
    std::string head(8, '\0'), tail(12, '\0');
    in.seekg(0);
    in.read(head.data(), 8);
    in.seekg(size - 12);
    in.read(tail.data(), 12);
    if (!in) return false;
    if (head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return tail.compare(4, 4, "IEND") == 0;
    if (head.compare(0, 2, "\xFF\xD8") == 0) {
        auto end = tail.find_last_not_of('\0');  // some encoders pad after the marker
        return end != std::string::npos && end >= 1 && tail.compare(end - 1, 2, "\xFF\xD9") == 0;
    }
    if (head.compare(0, 4, "GIF8") == 0) return tail.back() == '\x3B';
    return true;
}

// What the decoder takes (256 MiB of pixels): a picture past it is never drawn.
constexpr std::int64_t kMaxPixels = 8192LL * 8192;
// No picture of the content comes near it; a bigger file is not even opened.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
// How far beyond its declared size a picture may be and still be the one asked for. The
// declared size is in content units and the file in pixels, up to three to a unit, and a
// cover is often sent larger than it is drawn (a 600-pixel cover in a 79-unit slot).
constexpr int kSlack = 16;

}  // namespace

// Every pixel of the declared size uncompressed, with room to spare, and metadata.
std::uintmax_t ImageCache::maxBytesFor(const std::optional<plat::PixelSize>& declared) {
    if (!declared || declared->width <= 0 || declared->height <= 0) return kMaxFileBytes;
    const std::uintmax_t pixels =
        std::uintmax_t(declared->width) * std::uintmax_t(declared->height);
    return std::min(kMaxFileBytes, pixels * 4 * kSlack + (1u << 20));
}

bool ImageCache::isSaneSize(plat::PixelSize size, const std::optional<plat::PixelSize>& declared) {
    if (size.width <= 0 || size.height <= 0) return false;
    if (std::int64_t(size.width) * size.height > kMaxPixels) return false;
    if (!declared || declared->width <= 0 || declared->height <= 0) return true;
    // Either way round: some content gives width and height swapped.
    const int longest = std::max(declared->width, declared->height);
    return size.width <= longest * kSlack && size.height <= longest * kSlack;
}

ImageCache::ImageCache(plat::Platform& platform, const DebugLog& print)
    : platform_(platform), print_(print) {
    // Bound, not removed later: the display may be gone before this cache is.
    if (platform_.display)
        platform_.display->addUndrawableListener(lifetime_.bind(
            [this](plat::Directory dir, const std::string& file) { dropUndrawable(dir, file); }));
}

void ImageCache::dropUndrawable(plat::Directory dir, const std::string& fileName) {
    // Only the cache's own files: resources are read-only, and other files are not ours.
    const bool cacheName = fileName.size() >= 33 && fileName[32] == '.' &&
                           fileName.find_first_not_of("0123456789abcdef") == 32;
    if (dir == plat::Directory::Resource || !cacheName || !platform_.files) return;
    if (!dropped_.insert(fileName).second) return;
    std::error_code error;
    std::filesystem::remove(platform_.files->pathFor(fileName, dir), error);
    print_("Image cache: dropped " + fileName + ", which does not decode");
}

bool ImageCache::has(const std::string& fileName, plat::Directory dir,
                     std::optional<plat::PixelSize> declared) const {
    if (!platform_.display) return false;
    // The file's size first, from the directory alone: a huge file is never read.
    std::filesystem::path path;
    if (platform_.files) {
        path = platform_.files->pathFor(fileName, dir);
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(path, error);
        if (error || bytes > maxBytesFor(declared)) return false;
    }
    // Then the header's dimensions and the end marker: a few bytes each.
    const auto size = platform_.display->images().probe(dir, fileName);
    if (!size || !isSaneSize(*size, declared)) return false;
    return path.empty() || endsComplete(path);
}

void ImageCache::fetch(const std::string& url, OnFetched onFetched, plat::Directory dir,
                       std::optional<plat::PixelSize> declared) {
    if (url.empty()) {
        if (onFetched) onFetched(false);
        return;
    }
    const std::string fileName = fileNameFor(url);
    // A file that fails the checks is a miss: the download replaces it.
    if (has(fileName, dir, declared)) {
        if (onFetched) onFetched(true);
        return;
    }
    if (dir == plat::Directory::Resource) dir = plat::Directory::Temporary;
    download(url, fileName, dir, declared, std::move(onFetched));
}

bool ImageCache::mayRetry(const std::string& fileName) {
    return retried_.insert(fileName).second;
}

void ImageCache::download(const std::string& url, const std::string& fileName, plat::Directory dir,
                          std::optional<plat::PixelSize> declared, OnFetched onFetched) {
    platform_.http->download(
        url, platform_.files->dir(dir), fileName,
        lifetime_.bind([this, url, fileName, dir, declared,
                        onFetched](const plat::DownloadResult& r) {
            // What arrived but is not a picture counts as a failed download: never shown
            // broken.
            if (!r.isError && has(fileName, dir, declared)) {
                if (onFetched) onFetched(true);
                return;
            }
            // The address and why, for whoever reads the debug log.
            const std::string why = !r.isError
                                        ? "what arrived is not a whole picture of a sane size"
                                    : r.status > 0 ? r.errorReason + " " + std::to_string(r.status)
                                                   : r.errorReason;
            print_("Network error - download failed: " + addressForLog(url) + " (" + why + ")");
            // A host that stalled past the timeout would only hold the caller as long again.
            const bool stalled = r.errorReason == plat::HttpError::kTimeout;
            if (stalled || !mayRetry(fileName)) {
                if (onFetched) onFetched(false);
                return;
            }
            platform_.runtime->timerPerformWithDelay(
                kRetryDelayMs, lifetime_.bind([this, url, fileName, dir, declared,
                                               onFetched](const plat::TimerEvent&) {
                    download(url, fileName, dir, declared, onFetched);
                }));
        }));
}

}  // namespace vq
