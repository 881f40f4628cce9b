// Content items as the service delivers them, any shape, made into cards. A card is built
// for every JSON object, in both build modes, on a headless platform whose network never
// answers; it must come out whole and laid out within finite bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "cards/module-frames.h"
#include "fuzz/fuzz_check.h"
#include "platform/data/json.h"
#include "platform/display/display.h"
#include "platform/display/fixed_font_engine.h"
#include "platform/display/image_source.h"
#include "platform/files/files.h"
#include "platform/net/http.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/touch/touch.h"
#include "platform/transition/transitions.h"
#include "service/class-news.h"
#include "toolkit/button.h"

namespace {

// Both calls drop their completion without running it, so a picture that must be fetched stays
// pending and no result depends on a network.
class SilentHttp final : public plat::Http {
public:
    void request(const std::string&, const std::string&, const plat::HttpHeaders&,
                 const std::string&, int, Completion) override {}
    void download(const std::string&, const std::filesystem::path&, const std::string&,
                  DownloadCompletion) override {}
};

// The members' order matters: display is built from runtime, fonts and images, and the later ones
// from display, and they are destroyed in reverse. env is constructed before the constructor's
// body runs, so at that moment the pointers in platform are not yet assigned.
struct Headless {
    Headless() {
        const auto root = std::filesystem::temp_directory_path() / "vq-fuzz-cards";
        files = std::make_unique<plat::Files>(
            plat::Files::Roots{root / "documents", root / "tmp", root / "resources"});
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

// Emptiness is tested first, so the finite check is made on bounds that enclose something. A NaN
// or infinite size from a hostile item would show up in these edges.
void requireLaidOut(const plat::DisplayObject& card) {
    const plat::Bounds b = card.contentBounds();
    fuzz::require(!b.empty(), "a card draws something");
    fuzz::require(std::isfinite(b.xMin) && std::isfinite(b.yMax), "a card has finite bounds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Built on the first input and shared by all later ones, so each run must take its cards off
    // the stage again or they would pile up.
    static Headless h;
    const auto decoded = plat::jsonDecode(std::string(reinterpret_cast<const char*>(bytes), size));
    if (!decoded || !decoded->is_object()) return 0;
    plat::Group& stage = h.display.stage();

    // The measuring card comes first, then the real one. The item is decoded anew in each pass, so
    // nothing done to it while building the first card reaches the second.
    for (bool measuring : {true, false}) {
        vq::NewsEntryOptions o;
        o.isSizeEstimateCalculation = measuring;
        auto item = vq::NewsItem::fromJson(*decoded);
        vq::NewsEntry* news = vq::newsEntry(h.env, stage, item, std::move(o));
        fuzz::require(news->title && news->summary && news->button && news->date,
                      "a news card has all its parts");
        // Compared both ways: an image without a picture fails just as a picture without an image
        // does.
        fuzz::require(news->hasImage == item->image.has_value(), "a picture only for an image");
        requireLaidOut(*news);
        news->removeSelf();
    }
    h.runtime.advance(20);  // frees what was removed
    return 0;
}
