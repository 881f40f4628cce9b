// Content items as the service delivers them, any shape, made into news, video, event and
// album cards. A card is built for every JSON object (news and video cards in both build
// modes) on a headless platform whose network never answers; it must come out whole and
// laid out within finite bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "cards/direct-from-artist-entry.h"
#include "cards/event-entry.h"
#include "cards/news-entry.h"
#include "cards/photo-entry.h"
#include "cards/preview-entry.h"
#include "cards/radio-entry.h"
#include "cards/refreshing-group.h"
#include "cards/video-entry.h"
#include "content/event.h"
#include "content/news.h"
#include "content/photo.h"
#include "content/video.h"
#include "fuzz/fuzz_check.h"
#include "platform/data/json.h"
#include "platform/display/display.h"
#include "platform/display/fixed-font-engine.h"
#include "platform/display/image-source.h"
#include "platform/files/files.h"
#include "platform/net/http.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/touch/touch.h"
#include "platform/transition/transitions.h"
#include "toolkit/environment.h"

namespace {

// Drops every completion without calling it, so a card that asks for a picture stays in its
// waiting state and no input can reach the network.
class SilentHttp final : public plat::Http {
public:
    void request(const std::string&, const std::string&, const plat::HttpHeaders&,
                 const std::string&, int, Completion) override {}
    void download(const std::string&, const std::filesystem::path&, const std::string&,
                  DownloadCompletion) override {}
};

// Member order matters. The display is built from the runtime, fonts and images, and transitions,
// touch and scenes from the display, so each must be declared after what it uses; destruction then
// runs in reverse.
struct Headless {
    Headless() {
        const auto root = std::filesystem::temp_directory_path() / "vq-fuzz-cards";
        files = std::make_unique<plat::Files>(
            plat::Files::Roots{root / "documents", root / "tmp", root / "resources"});
        // The constructor body runs after all members exist, so these addresses are final. They
        // point into this object, which therefore must not be copied or moved.
        platform.runtime = &runtime;
        platform.display = &display;
        platform.transitions = &transitions;
        platform.touch = &touch;
        platform.scenes = &scenes;
        platform.files = files.get();
        platform.http = &http;
    }
    plat::Runtime runtime;
    plat::FixedFontEngine fonts;
    plat::MemoryImageSource images;
    plat::Display display{runtime, fonts, images, 320, 568, 2};
    plat::Transitions transitions{runtime, display};
    plat::Touch touch{runtime, display};
    plat::SceneManager scenes{runtime, display, touch};
    SilentHttp http;
    std::unique_ptr<plat::Files> files;
    plat::Platform platform;
    vq::Environment env{platform};
};

// Fails on a card that draws nothing, and on one whose left or lower extent became infinite or not
// a number through a bad size in the input.
void requireLaidOut(const plat::DisplayObject& card) {
    const plat::Bounds b = card.contentBounds();
    fuzz::require(!b.empty(), "a card draws something");
    fuzz::require(std::isfinite(b.xMin) && std::isfinite(b.yMax), "a card has finite bounds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Built on the first input and reused for all later ones, which saves the set-up but means
    // that anything left on the stage would carry over to the next input.
    static Headless h;
    // The input has no terminating zero, so the text is made from pointer and length; zero bytes
    // inside it are kept.
    const auto decoded = plat::jsonDecode(std::string(reinterpret_cast<const char*>(bytes), size));
    // Text that does not decode, and arrays, numbers or other non-objects, end here as handled
    // input rather than as a failure.
    if (!decoded || !decoded->is_object()) return 0;
    plat::Group& stage = h.display.stage();

    // The same object goes through the measuring build and then the real one, so both must meet
    // the same checks.
    for (bool measuring : {true, false}) {
        // Made anew in each pass, because the options are moved into the card.
        vq::NewsEntryOptions o;
        o.isSizeEstimateCalculation = measuring;
        auto item = vq::NewsItem::fromJson(*decoded);
        vq::NewsEntry* news = vq::newsEntry(h.env, stage, item, std::move(o));
        fuzz::require(news->title && news->summary && news->button && news->date,
                      "a news card has all its parts");
        // Compares both ways: an image in the item without a picture on the card fails just as a
        // picture without an image does.
        fuzz::require(news->hasImage == item->image.has_value(), "a picture only for an image");
        requireLaidOut(*news);
        // The card must not be touched after this; its memory goes when the runtime advances at
        // the end.
        news->removeSelf();

        auto video = vq::Video::fromJson(*decoded);
        vq::VideoCard* v = vq::videoEntry(h.env, stage, *video, measuring);
        fuzz::require(v->title && v->published, "a video card has its title and date");
        // A missing subtitle must leave the pointer null, not create an empty line.
        fuzz::require((v->subTitle != nullptr) == !video->subTitle.empty(),
                      "a second line exactly with a subtitle");
        fuzz::require((v->image != nullptr) == video->image.has_value(),
                      "a thumbnail only for an image");
        fuzz::require(v->videoURL == video->videoURL, "the card carries the video's address");
        requireLaidOut(*v);
        v->removeSelf();
    }

    auto event = vq::Event::fromJson(*decoded);
    vq::EventCard* e = vq::eventEntry(h.env, stage, *event);
    fuzz::require(e->day && e->name && e->place && e->time && e->share,
                  "an event card has all its lines");
    // Street and district are the optional lines of an event card, so a null pointer is right
    // exactly when the address part is empty; the five parts checked above must exist even for an
    // empty object.
    fuzz::require((e->street != nullptr) == !event->address.street.empty(),
                  "a street line exactly with a street");
    fuzz::require((e->district != nullptr) == !event->address.neighborhood.empty(),
                  "a district line exactly with a neighbourhood");
    requireLaidOut(*e);
    e->removeSelf();

    auto album = vq::PhotoAlbum::fromJson(*decoded);
    vq::PhotoCard* p = vq::photoEntry(h.env, stage, *album);
    fuzz::require(p->lbTitle && p->lbDate && p->lbNumOfImages, "an album card has its texts");
    // The height is compared with a small tolerance, as it comes from floating-point layout; no
    // title, however long, may stretch the card.
    fuzz::require(std::abs(p->contentBounds().height() - vq::kPhotoCardHeight) < 1e-6,
                  "an album card keeps its fixed height");
    requireLaidOut(*p);
    p->removeSelf();
    // Without this step the removed cards would pile up in the shared platform from one input to
    // the next.
    h.runtime.advance(20);  // frees what was removed
    return 0;
}
