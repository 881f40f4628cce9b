#pragma once
// The image cache: one file per remote picture in the temporary directory (or another
// files directory), named by fileNameFor. The service client and the toolkit's remote
// pictures both go through it. A file counts only when it is a whole picture the display
// can draw. A download that fails, or that brings something that is not a picture, is
// tried once more after kRetryDelayMs (once per file per run); then the caller hears of it.
// One that timed out is not tried again.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/display/directory.h"
#include "platform/display/image-source.h"
#include "support/debug-log.h"
#include "support/image-file-name.h"
#include "support/lifetime.h"

namespace plat {
struct Platform;
}

namespace vq {

class ImageCache {
public:
    static constexpr double kRetryDelayMs = 100;
    // Called once: whether the file is now a whole picture in the directory.
    using OnFetched = std::function<void(bool ok)>;

    // A cached file the display finds it cannot decode (a corrupt body behind a whole
    // header) is dropped, so the next fetch downloads it again; once per file per run.
    ImageCache(plat::Platform& platform, const DebugLog& print);
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    static std::string fileNameFor(std::string_view url) { return imageFileName(url); }

    // The most bytes a picture of the declared size may take; a bigger file is not opened.
    static std::uintmax_t maxBytesFor(const std::optional<plat::PixelSize>& declared);
    // Whether a picture of `size` pixels is drawn for one declared at `declared`.
    static bool isSaneSize(plat::PixelSize size, const std::optional<plat::PixelSize>& declared);

    // Whether the file is a picture the display can draw (a truncated or corrupt file is
    // not), of a sane size: a file far bigger in bytes than a picture of its declared size
    // could be is not opened, and dimensions past the decoder's limit or far beyond the
    // declared ones do not count. Reads the file's size, header and last bytes only.
    bool has(const std::string& fileName, plat::Directory dir = plat::Directory::Temporary,
             std::optional<plat::PixelSize> declared = {}) const;

    // Brings the picture at url into the cache. A file already there answers at once;
    // the resource directory, being read-only, downloads into the temporary one.
    // A file there that fails has() is a miss, downloaded again.
    void fetch(const std::string& url, OnFetched onFetched,
               plat::Directory dir = plat::Directory::Temporary,
               std::optional<plat::PixelSize> declared = {});

private:
    void download(const std::string& url, const std::string& fileName, plat::Directory dir,
                  std::optional<plat::PixelSize> declared, OnFetched onFetched);
    // The retry rule: true when the file may be tried once more.
    bool mayRetry(const std::string& fileName);
    void dropUndrawable(plat::Directory dir, const std::string& fileName);

    plat::Platform& platform_;
    const DebugLog& print_;
    std::set<std::string> retried_;  // files whose failed download was retried this run
    std::set<std::string> dropped_;  // files dropped this run for not decoding
    Lifetime lifetime_;
};

}  // namespace vq
