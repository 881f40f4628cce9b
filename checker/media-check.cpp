/*
 * Judges the bytes of a picture or a sound by what the phone would show or play. Picture checks go
 * from the byte count through decoding to pixel size and shape, and the first that fails supplies
 * the message. Sound goes to one of two parsers by its header, and both work out a length from
 * header fields without decoding any audio.
 */
#include "checker/media-check.h"

#include <QImage>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "content/remote-image.h"
#include "support/image-cache.h"

namespace vexa {

namespace {

// Each byte passes through uint8_t because char may be signed, and 0x80 or more would otherwise
// fill the higher bits with ones. The caller must have checked that four bytes remain.
std::uint32_t le32(const std::string& b, size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t le16(const std::string& b, size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

std::optional<double> wavSeconds(const std::string& b) {
    std::uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = le32(b, at + 4);
        if (id == "fmt " && at + 8 + 16 <= b.size()) {
            if (le16(b, at + 8) != 1 && le16(b, at + 8) != 0xFFFE) return std::nullopt;  // PCM
            byteRate = le32(b, at + 16);
        } else if (id == "data") {
            // A file cut short plays only what arrived.
            if (byteRate == 0) return std::nullopt;
            // The loop bound keeps this subtraction from wrapping. At 176400 bytes a second, a
            // chunk of 5292000 bytes gives 30 seconds.
            const std::uint64_t have = std::min<std::uint64_t>(size, b.size() - at - 8);
            return double(have) / byteRate;
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// Frame by frame: MPEG-1 and -2 layer III, after any ID3 tag.
std::optional<double> mp3Seconds(const std::string& b) {
    static const int kbps1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kbps2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int rates[] = {44100, 48000, 32000};
    size_t at = 0;
    // The tag's size holds seven bits a byte and leaves out its own 10-byte header: size bytes 0,
    // 0, 2, 1 mean 257, so frames start at 267.
    if (b.compare(0, 3, "ID3") == 0 && b.size() > 10)
        at = 10 + ((size_t(b[6] & 0x7f) << 21) | (size_t(b[7] & 0x7f) << 14) |
                   (size_t(b[8] & 0x7f) << 7) | size_t(b[9] & 0x7f));
    double seconds = 0;
    int frames = 0;
    while (at + 4 <= b.size()) {
        const auto h = [&](size_t i) { return std::uint8_t(b[at + i]); };
        if (h(0) != 0xFF || (h(1) & 0xE6) != 0xE2) break;  // sync, layer III
        const bool v1 = (h(1) & 0x18) == 0x18;
        const int bitrateIndex = h(2) >> 4, rateIndex = (h(2) >> 2) & 3;
        // These indexes have no usable entry, and 15 or 3 would read past the tables.
        if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) break;
        const int rate = rates[rateIndex] / (v1 ? 1 : 2);
        const int kbps = (v1 ? kbps1 : kbps2)[bitrateIndex];
        const int samples = v1 ? 1152 : 576;
        // At 128 kbps and 44100 Hz this is 144 * 128000 / 44100 = 417 bytes, or 418 with the
        // padding bit set.
        const size_t length = size_t(samples / 8 * kbps * 1000 / rate + ((h(2) >> 1) & 1));
        if (length < 4) break;
        seconds += double(samples) / rate;
        ++frames;
        at += length;
    }
    if (frames < 2) return std::nullopt;
    return seconds;
}

}  // namespace

std::optional<std::string> pictureProblem(const std::string& bytes,
                                          std::optional<plat::PixelSize> declared) {
    if (bytes.size() > vq::ImageCache::maxBytesFor(declared))
        return "a grey box for ever: " + std::to_string(bytes.size() / 1024) +
               " KiB is far more than a picture of its declared size";
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size())))
        return "a grey box for ever: the file is not a picture the phone decodes";
    const plat::PixelSize real{image.width(), image.height()};
    const std::string size = std::to_string(real.width) + "x" + std::to_string(real.height);
    if (!vq::ImageCache::isSaneSize(real, declared))
        return "a grey box for ever: the picture is " + size + ", far beyond its declared size";
    // Asked before the shape test, which a 480x640 picture declared 640x480 would also fail, so
    // that the more telling message wins.
    if (declared &&
        vq::RemoteImage::looksInverted(declared->width, declared->height, real.width, real.height))
        return "a shrunk picture: it is " + size + " but declared " +
               std::to_string(declared->width) + "x" + std::to_string(declared->height) +
               " (width and height swapped?)";
    // Each side is drawn at its declared length, so another shape is drawn out of shape.
    if (declared) {
        const double want = double(declared->width) / declared->height;
        const double have = double(real.width) / real.height;
        // The margin is relative: declared 400x300 gives 1.333 and allows 0.067, so 800x610 passes
        // and 800x640 does not.
        if (std::abs(want - have) > 0.05 * want)
            return "a stretched picture: it is " + size + " but declared " +
                   std::to_string(declared->width) + "x" + std::to_string(declared->height);
    }
    return std::nullopt;
}

std::optional<double> audioSeconds(const std::string& bytes) {
    // The size test comes first because compare() throws when its start lies past the end.
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
        return wavSeconds(bytes);
    return mp3Seconds(bytes);
}

}  // namespace vexa
