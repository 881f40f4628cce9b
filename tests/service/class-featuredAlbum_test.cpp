/*
 * Checks how an image key is picked for a screen width: the variant with the smallest difference
 * in width wins, whether it is wider or narrower than the screen.
 */
#include "service/class-featuredAlbum.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(FeaturedAlbumImageKey, NearestVariantToTheScreenPixelWidth) {
    auto variant = [](double w) {
        return RemoteImage{"http://h/" + std::to_string(w) + ".jpg", w, w};
    };
    const std::vector<std::pair<std::string, RemoteImage>> variants = {{"thumbnail", variant(320)},
                                                                       {"@1x", variant(640)},
                                                                       {"@2x", variant(1080)},
                                                                       {"@3x", variant(1242)}};
    // For 750 the differences are 430, 110, 330 and 492, so @1x wins. For 480, thumbnail and @1x
    // are both 160 away, which makes the order of the variants part of the result.
    struct Case {
        double screen;
        const char* key;
    } cases[] = {
        {1080, "@2x"}, {750, "@1x"},  {320, "thumbnail"}, {100, "thumbnail"},
        {1242, "@3x"}, {4000, "@3x"}, {480, "thumbnail"}};  // 480: a tie, the first examined wins
    for (const auto& c : cases)
        EXPECT_EQ(FeaturedAlbum::chooseImageKey(variants, c.screen), c.key) << c.screen;

    // A variant without a width counts as 0 wide; no variants give no key.
    const std::vector<std::pair<std::string, RemoteImage>> partial = {
        {"@1x", {"http://h/a.jpg", {}, {}}}, {"@2x", variant(1080)}};
    // The missing width is 10 away from the screen, 1080 is 1070 away.
    EXPECT_EQ(FeaturedAlbum::chooseImageKey(partial, 10), "@1x");
    EXPECT_EQ(FeaturedAlbum::chooseImageKey({}, 1080), "");
}

}  // namespace
}  // namespace vq
