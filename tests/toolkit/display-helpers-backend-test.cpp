// The cache check on the real picture decoder: a file cut short still has a readable
// header, and must not count as a cached picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "context/context.h"
#include "platform/display/display.h"
#include "platform/files/files.h"
#include "tests/harness/harness.h"
#include "toolkit/display-helpers.h"

namespace vq {
namespace {

TEST(ImageCacheOnTheBackend, OnlyWholePicturesCountAsCached) {
    plat::test::Harness h;
    Context ctx(h.platform());
    auto read = [](const char* path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string png = read(VQ_BUILD_DIR "/resources/images/icon_arrow@3x.png");
    const std::string jpg = read(VQ_BUILD_DIR "/sample-media/img/album-01-400x400.jpg");
    ASSERT_GT(png.size(), 100u);
    ASSERT_GT(jpg.size(), 1000u);
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"whole.png", png, true},
        {"cut.png", png.substr(0, png.size() / 2), false},
        {"whole.jpg", jpg, true},
        {"cut.jpg", jpg.substr(0, jpg.size() * 3 / 4), false},  // its header still reads
        {"garbage.png", std::string(500, 'x'), false},
    };
    for (const auto& c : cases) {
        std::ofstream(h.platform().files->pathFor(c.name, plat::Directory::Temporary),
                      std::ios::binary)
            << c.bytes;
        EXPECT_EQ(ctx.imageCache.has(c.name), c.loads) << c.name;
    }
    EXPECT_FALSE(ctx.imageCache.has("absent.png"));
}

std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::string pngChunk(const std::string& type, const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : type + data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(~crc);
}

// The start of a PNG of the given size: its signature, header and a first data chunk,
// all a reader looks at to tell the size.
std::string pngHead(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
           pngChunk("IDAT", "x");
}

TEST(ImageCacheOnTheBackend, PicturesFarBeyondTheirDeclaredSizeAreMisses) {
    plat::test::Harness h;
    Context ctx(h.platform());
    std::ifstream in(VQ_BUILD_DIR "/resources/images/icon_arrow@3x.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto path = [&](const char* name) {
        return h.platform().files->pathFor(name, plat::Directory::Temporary);
    };
    std::ofstream(path("whole.png"), std::ios::binary) << png;
    const auto size = h.platform().display->images().probe(plat::Directory::Temporary, "whole.png");
    ASSERT_TRUE(size);
    const plat::PixelSize declared{size->width, size->height};
    const plat::PixelSize tiny{1, 1};
    struct Case {
        const char* name;
        std::optional<plat::PixelSize> declared;
        bool loads;
    } cases[] = {
        {"whole.png", declared, true},
        {"whole.png", std::nullopt, true},
        // A cover sent larger than its slot, in pixels against content units.
        {"whole.png", plat::PixelSize{size->width / 8, size->height / 8}, true},
        {"whole.png", tiny, false},  // far larger than the content says
        // Past what the decoder takes: never drawn, so never a cached picture.
        {"huge.png", std::nullopt, false},
        {"huge.png", plat::PixelSize{20000, 20000}, false},
        // A gigabyte behind a picture's header is not read at all.
        {"gigabyte.png", declared, false},
        {"gigabyte.png", std::nullopt, false},
    };
    const std::string end = pngChunk("IEND", "");
    std::ofstream(path("huge.png"), std::ios::binary) << pngHead(20000, 20000) << end;
    std::ofstream(path("gigabyte.png"), std::ios::binary) << pngHead(size->width, size->height);
    std::filesystem::resize_file(path("gigabyte.png"), (std::uintmax_t(1) << 30) - end.size());
    std::ofstream(path("gigabyte.png"), std::ios::binary | std::ios::app) << end;  // sparse
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ctx.imageCache.has(c.name, plat::Directory::Temporary, c.declared), c.loads);
    }
    std::filesystem::remove(path("gigabyte.png"));
}

}  // namespace
}  // namespace vq
