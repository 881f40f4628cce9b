// Pictures held to their declared size by the app's rules; previews timed.
#include "checker/media-check.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>

namespace vexa {
namespace {

std::string png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string wav(double seconds, int rate = 22050) {
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
    };
    const std::uint32_t data = std::uint32_t(seconds * rate) * 2;
    std::string out = "RIFF";
    le(out, 36 + data, 4);
    out += "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);  // PCM
    le(out, 1, 2);  // mono
    le(out, rate, 4);
    le(out, rate * 2, 4);  // bytes a second
    le(out, 2, 2);
    le(out, 16, 2);
    out += "data";
    le(out, data, 4);
    return out + std::string(data, '\0');
}

TEST(MediaCheck, PicturesAgainstTheirDeclaredSize) {
    struct Case {
        int width, height;  // the file's
        std::optional<plat::PixelSize> declared;
        const char* problem;  // a part of what the fan sees, or nullptr when fine
    } cases[] = {
        {64, 36, plat::PixelSize{640, 360}, nullptr},  // drawn larger, same shape
        {64, 64, std::nullopt, nullptr},
        {36, 64, plat::PixelSize{640, 360}, "shrunk"},     // sides swapped
        {64, 48, plat::PixelSize{640, 360}, "stretched"},  // 4:3 in a 16:9 box
        {2000, 2000, plat::PixelSize{40, 40}, "far beyond"},
    };
    for (const Case& c : cases) {
        auto problem = pictureProblem(png(c.width, c.height), c.declared);
        if (!c.problem)
            EXPECT_FALSE(problem) << c.width << "x" << c.height << ": " << *problem;
        else
            EXPECT_TRUE(problem && problem->find(c.problem) != std::string::npos)
                << c.width << "x" << c.height << ": " << problem.value_or("(none)");
    }
    auto broken = pictureProblem("<html>not found</html>", plat::PixelSize{10, 10});
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("not a picture"), std::string::npos);
}

TEST(MediaCheck, PreviewLength) {
    EXPECT_NEAR(audioSeconds(wav(30)).value_or(0), 30, 0.01);
    EXPECT_NEAR(audioSeconds(wav(2.5, 8000)).value_or(0), 2.5, 0.01);
    // A file cut short plays only what arrived.
    const std::string whole = wav(30);
    EXPECT_NEAR(audioSeconds(whole.substr(0, whole.size() / 2)).value_or(0), 15, 0.1);
    EXPECT_FALSE(audioSeconds("<html>404</html>"));
    EXPECT_FALSE(audioSeconds(""));
}

}  // namespace
}  // namespace vexa
