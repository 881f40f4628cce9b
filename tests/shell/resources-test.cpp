// The built resource directory holds every picture the catalogue names, at its size.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "context/app-config.h"
#include "context/app-fonts.h"

namespace vq {
namespace {

namespace fs = std::filesystem;

// The tests read the built copy of the resources, so the build has to have put them there first.
const fs::path kResources = fs::path(VQ_BUILD_DIR) / "resources";

// Width and height from the PNG header; zero when the file is not a PNG.
std::pair<long, long> pngSize(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A PNG opens with an 8-byte signature, then the IHDR chunk's length and type, which puts the
    // width at byte 16 and the height at 20; 24 bytes cover both.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A missing or shorter file fails the read and also gives zeros, so it shows up as a wrong
    // size.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG numbers are big-endian: the bytes 0, 0, 3, 192 make 3 * 256 + 192 = 960.
    auto be = [&](int at) {
        return long(h[at]) << 24 | long(h[at + 1]) << 16 | long(h[at + 2]) << 8 | h[at + 3];
    };
    return {be(16), be(20)};
}

TEST(Resources, EveryCataloguePictureIsRenderedAtItsSize) {
    const ImageCatalogue catalogue = makeImageCatalogue(320, 568);
    int checked = 0;
    for (auto [group, entries] : catalogue.groups())
        for (const auto& [key, record] : entries->entries()) {
            SCOPED_TRACE(std::string(group) + "." + key + " " + record.path);
            const fs::path file = kResources / record.path;
            const auto [w, h] = pngSize(file);
            EXPECT_EQ(w, std::lround(record.width * 3));
            EXPECT_EQ(h, std::lround(record.height * 3));
            if (record.path.find("@3x") != std::string::npos)
                for (auto [suffix, factor] : {std::pair{"", 1}, {"@2x", 2}}) {
                    std::string variant = record.path;
                    variant.replace(variant.find("@3x"), 3, suffix);
                    EXPECT_EQ(pngSize(kResources / variant).first,
                              std::lround(record.width * factor))
                        << variant;
                }
            ++checked;
        }
    // Without a lower bound an empty catalogue would pass, as the loops would check nothing.
    EXPECT_GT(checked, 70);
    EXPECT_GT(pngSize(kResources / "images/photos/background.png").first, 0);
}

TEST(Resources, FontsAndSettingsAreCopied) {
    for (const auto& font : kAppFonts) EXPECT_TRUE(fs::exists(kResources / font.file)) << font.name;
    EXPECT_TRUE(fs::exists(kResources / "config/settings.json"));
}

}  // namespace
}  // namespace vq
