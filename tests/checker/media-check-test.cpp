// Pictures held to their declared size by the app's rules; previews timed.
#include "checker/media-check.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>

#include "checker/content-check.h"
#include "tests/harness/loopback-server.h"

namespace vexa {
namespace {

// Encodes a plain picture of the given size in memory. The result holds zero bytes, so it must be
// handled by its size and not as a C string.
std::string png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image writer needs a device that is already open for writing.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Builds a silent 16-bit mono WAV with a 44-byte header. At the default rate, 30 seconds is 661500
// samples, or 1323000 bytes of data.
std::string wav(double seconds, int rate = 22050) {
    // Appends the low bytes of v, lowest first, as RIFF requires: 22050 is 0x5622 and goes out as
    // 22 56 00 00.
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
    };
    // Cut to whole samples before doubling, so the data never ends in half a sample.
    const std::uint32_t data = std::uint32_t(seconds * rate) * 2;
    std::string out = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, then the data.
    le(out, 36 + data, 4);
    out += "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);  // PCM
    le(out, 1, 2);  // mono
    le(out, rate, 4);
    le(out, rate * 2, 4);  // bytes a second
    // Bytes per sample frame, then bits per sample. Both must agree with the doubling above.
    le(out, 2, 2);
    le(out, 16, 2);
    out += "data";
    le(out, data, 4);
    return out + std::string(data, '\0');
}

TEST(MediaCheck, PicturesAgainstTheirDeclaredSize) {
    // The shapes decide, not the sizes: 64x36 and 640x360 are both 16:9 and pass. The last case
    // has the right shape but is 50 times its declared size on each side. With no declared size
    // there is nothing to compare, and a readable picture is enough.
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
        // The message dereferences problem, which is evaluated just when the check fails and a
        // problem is therefore there.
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
    // value_or(0) turns an unreadable preview into a plain failure of the comparison.
    EXPECT_NEAR(audioSeconds(wav(30)).value_or(0), 30, 0.01);
    // A second rate shows that the header's rate is used: 40000 bytes at 16000 a second is 2.5 s.
    EXPECT_NEAR(audioSeconds(wav(2.5, 8000)).value_or(0), 2.5, 0.01);
    // A file cut short plays only what arrived.
    const std::string whole = wav(30);
    // The header still claims 30 s, but 661522 bytes less the 44 of the header leave 661478, and
    // at 44100 a second that is just under 15 s.
    EXPECT_NEAR(audioSeconds(whole.substr(0, whole.size() / 2)).value_or(0), 15, 0.1);
    // No value, rather than zero seconds, tells something that is not audio from a very short
    // preview.
    EXPECT_FALSE(audioSeconds("<html>404</html>"));
    EXPECT_FALSE(audioSeconds(""));
}

// Each address fetched as the phone would: a preview with Range, a page as HTML.
TEST(MediaCheck, AddressesFetchedAsThePhoneDoes) {
    // Declared before the server because its handlers hold references to them. The low rate keeps
    // 30 s down to 480044 bytes.
    const std::string preview = wav(30, 8000), shortPreview = wav(10, 8000);
    plat::test::LoopbackServer server;
    // The handler leaves the status unset, so the server library honours Range and answers 206
    // with the part asked for. The next route differs just by forcing 200.
    server.Get("/a/ranged.wav", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(preview, "audio/wav");
    });
    server.Get("/a/whole.wav", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 200;  // answers the whole file whatever Range asks
        res.set_content(preview, "audio/wav");
    });
    server.Get("/a/short.wav", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(shortPreview, "audio/wav");
    });
    server.Get("/p/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<p>oi</p>", "text/html; charset=utf-8");
    });
    server.Get("/p/json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json");
    });
    server.Get("/i/wide.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(png(32, 18), "image/png");
    });
    ASSERT_TRUE(server.serve());
    const std::string base = server.url("");
    using K = vq::fields::Kind;
    // The kind decides what is acceptable, so the same /p/page fails as a preview and passes as a
    // page. Paths with no route above, such as /a/none.wav, get the server's 404.
    struct Case {
        std::string path;
        K kind;
        std::optional<plat::PixelSize> declared;
        const char* problem;
    } cases[] = {
        {"/a/ranged.wav", K::AudioURL, {}, nullptr},
        {"/a/whole.wav", K::AudioURL, {}, "no Range support"},
        {"/a/short.wav", K::AudioURL, {}, "10.0 s"},
        {"/p/page", K::AudioURL, {}, "not audio"},
        {"/a/none.wav", K::AudioURL, {}, "status 404"},
        {"/p/page", K::PageURL, {}, nullptr},
        {"/p/json", K::PageURL, {}, "application/json"},
        {"/p/none", K::LinkURL, {}, "status 404"},
        {"/i/wide.png", K::PictureURL, plat::PixelSize{320, 180}, nullptr},
        {"/i/wide.png", K::PictureURL, plat::PixelSize{180, 320}, "shrunk"},
    };
    for (const Case& c : cases) {
        auto problem = addressProblem(base + c.path, c.kind, c.declared);
        if (!c.problem)
            EXPECT_FALSE(problem) << c.path << ": " << *problem;
        else
            EXPECT_TRUE(problem && problem->find(c.problem) != std::string::npos)
                << c.path << ": " << problem.value_or("(none)");
    }
    // Nothing is expected to listen on this port, so the connection itself fails and there is no
    // status to report. An absent problem becomes an empty text, in which the search fails too.
    EXPECT_NE(addressProblem("http://127.0.0.1:9/x.png", K::PictureURL, {})
                  .value_or("")
                  .find("unreachable"),
              std::string::npos);
}

}  // namespace
}  // namespace vexa
