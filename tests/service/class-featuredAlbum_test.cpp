#include "service/class-featuredAlbum.h"

#include <gtest/gtest.h>

#include "app/context.h"

namespace vq {
namespace {

using read::Json;

Json variants(std::initializer_list<std::pair<const char*, double>> widths) {
    Json image = Json::object();
    for (auto [key, w] : widths) image[key] = {{"url", std::string("http://h/") + key + ".jpg"}, {"width", w}, {"height", w}};
    return image;
}

TEST(FeaturedAlbumImageKey, NearestWidthToScreenPixels) {
    const Json image = variants({{"thumbnail", 320}, {"@1x", 640}, {"@2x", 1080}, {"@3x", 1242}});
    struct Case {
        double screen;
        const char* key;
    } cases[] = {{1080, "@2x"}, {750, "@1x"}, {320, "thumbnail"}, {100, "thumbnail"}, {1242, "@3x"}, {4000, "@3x"}};
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, RemoteImage>> list;
        for (const auto& [k, v] : image.items()) list.emplace_back(k, *RemoteImage::fromJson(v));
        EXPECT_EQ(FeaturedAlbum::chooseImageKey(list, c.screen), c.key) << c.screen;
    }
}

TEST(FeaturedAlbumImageKey, WidthsAsTextsAndMissingWidthsTakePart) {
    Json data = {{"image",
                  {{"thumbnail", {{"url", "http://h/t.jpg"}, {"width", "320"}}},
                   {"@1x", {{"url", "http://h/a.jpg"}}},
                   {"@2x", {{"url", "http://h/b.jpg"}, {"width", "1080"}}}}}};
    plat::Platform platform;
    Context ctx(platform);
    FeaturedAlbum album(ctx);
    album.assign(data, 1000);
    EXPECT_EQ(album.imageKey, "@2x");
    album.assign(data, 10);
    EXPECT_EQ(album.imageKey, "@1x");  // no width reads as 0
}

TEST(FeaturedAlbumAssign, CopiesFieldsAndEmptiesWhatIsMissing) {
    plat::Platform platform;
    Context ctx(platform);
    FeaturedAlbum album(ctx);
    album.assign({{"title", "Ao Vivo"},
                  {"subtitle", "Edição de luxo"},
                  {"barcode", 7891234567895},
                  {"buyDiscURL", "http://shop/cd"},
                  {"buyDigitalAlbumURL", false},
                  {"image", variants({{"thumbnail", 320}, {"@2x", 1080}})}},
                 1080);
    EXPECT_EQ(album.title, "Ao Vivo");
    EXPECT_EQ(album.subtitle, "Edição de luxo");
    EXPECT_EQ(album.barcode, "7891234567895");
    EXPECT_EQ(album.buyDiscURL, "http://shop/cd");
    EXPECT_EQ(album.buyDigitalAlbumURL, "");
    ASSERT_NE(album.getThumbnailObj(), nullptr);
    EXPECT_EQ(album.getThumbnailObj()->url, "http://h/thumbnail.jpg");
    ASSERT_NE(album.getImageObj(), nullptr);
    EXPECT_EQ(album.getImageObj()->width, 1080);

    album.assign({{"title", "Outro"}, {"image", "nenhuma"}}, 1080);
    EXPECT_EQ(album.title, "Outro");
    EXPECT_EQ(album.buyDiscURL, "");
    EXPECT_EQ(album.getThumbnailObj(), nullptr);
    EXPECT_EQ(album.getImageObj(), nullptr);
}

}  // namespace
}  // namespace vq
