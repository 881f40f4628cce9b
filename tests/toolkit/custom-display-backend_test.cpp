// The cache check on the real picture decoder: a file cut short still has a readable
// header, and must not count as a cached picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/context.h"
#include "platform/files/files.h"
#include "tests/harness/harness.h"
#include "toolkit/custom-display.h"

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

}  // namespace
}  // namespace vq
