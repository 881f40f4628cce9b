// Feeds one answer text to the envelope check and to the decoder of every operation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/answers.h"
#include "content/envelope.h"
#include "fuzz/fuzz_check.h"

namespace {

void decodeAll(const vq::read::Json& data) {
    (void)vq::answers::news(data);
    (void)vq::answers::videos(data);
    (void)vq::answers::photos(data);
    (void)vq::answers::events(data);
    (void)vq::answers::discography(data);
    (void)vq::answers::radioAlbums(data);
    (void)vq::answers::previewAlbums(data);
    (void)vq::answers::lyric(data);
    (void)vq::answers::socialFeed(data);
    (void)vq::answers::otherArtists(data);
    (void)vq::answers::profile(data);
    (void)vq::answers::featuredAlbum(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    static const char* const operations[] = {
        "getNews",         "getVideos",  "getEvents",        "getPhotos",
        "getDiscography",  "getLyric",   "getPreviewAlbums", "getSocialFeed",
        "getOtherArtists", "getProfile", "getFeaturedAlbum"};
    for (const char* operation : operations) {
        auto envelope = vq::openEnvelope(operation, text);
        if (envelope.kind != vq::Envelope::Kind::Present) continue;
        // A raw NUL is never JSON: the answer is refused, not cut short at it.
        fuzz::require(text.find('\0') == std::string::npos, "an answer with a NUL is refused");
        decodeAll(envelope.data);
    }
    // The decoders also see the whole value, so they are reached without an envelope.
    auto whole = vq::read::Json::parse(text, nullptr, false);
    if (!whole.is_discarded()) decodeAll(whole);
    return 0;
}
