/*
 * Plays an interstitial service with runtime timers and a panel drawn on the display. load()
 * starts a timer whose callback marks the advert loaded and reports it; show() draws a loaded
 * advert at once, or leaves a flag that the same callback reads to draw it later. Showing uses the
 * advert up, so the next one needs another load. Events reach the listener through emit, which
 * also notes them in the native record. init must come first, or loading ends in an error event.
 */
#include "platform/services/advert-client.h"

#include "platform/display/display.h"
#include "platform/native/native-record.h"
#include "platform/native/native.h"
#include "platform/native/panel-kit.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

namespace {

constexpr Color kLabelTeal{0.05, 0.38, 0.42, 1};
constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

struct AdvertClient::Impl {
    // Held by reference and used again in the destructor, so Native must outlive the client.
    Native& native;
    std::string provider;
    std::string unitId;
    std::function<void(const AdvertEvent&)> listener;
    bool initialised = false;
    bool loaded = false;
    bool showWhenLoaded = false;
    TimerHandle loading;
    TimerHandle failing;
    TimerHandle fading;
    // Weak, because the display tree can drop the panel on its own; users of it check for null.
    WeakRef<Group> shown;

    explicit Impl(Native& n) : native(n) {}
    // The timer callbacks hold a bare pointer to this object, so a pending one must not fire after
    // it is gone.
    ~Impl() {
        native.runtime().cancel(loading);
        native.runtime().cancel(failing);
        native.runtime().cancel(fading);
    }

    void display() {
        // Cleared before the event goes out, so a listener that calls load() on "shown" starts a
        // fresh load instead of being turned away.
        loaded = false;
        drawHouseAdvert();
        emit({false, "shown", {}});
    }

    void emit(AdvertEvent event) {
        // Recorded before the listener runs, which keeps the order right if the listener sets off
        // another event. A failed load is recorded as "error", though its phase says "loaded".
        native.record().advertPhases.push_back(event.isError ? "error" : event.phase);
        if (listener) {
            listener(event);
        }
    }

    void close() {
        // Stops the fade first, as its remaining steps have no panel to work on. Closing sends no
        // event.
        native.runtime().cancel(fading);
        if (Group* g = shown.get()) {
            g->removeSelf();
        }
        shown.reset();
    }

    // Fades in over the screen, as a phone's interstitial comes, instead of a cut.
    void fadeIn(Group& g) {
        g.setAlpha(0);
        constexpr int kSteps = 10;
        // Ten steps of 300 / 10 = 30 ms; a count of 3 sets alpha to 0.3 and a count of 10 to 1.
        fading = native.runtime().timerPerformWithDelay(
            kFadeInMs / kSteps,
            [this](const TimerEvent& e) {
                if (Group* shownGroup = shown.get()) shownGroup->setAlpha(e.count / double(kSteps));
            },
            kSteps);
    }

    // The label's own interstitial: full screen, a close button in the corner.
    void drawHouseAdvert() {
        Group& g = native.newPanel();
        g.name = "advert";
        shown = WeakRef<Group>(&g);
        const double w = native.display().contentWidth(), h = native.display().contentHeight();
        panel::backdrop(g, w, h, kLabelTeal);
        panel::label(g, "VEXA", w / 2, h * 0.32, w - 40, 56, kWhite);
        panel::label(g, "Música brasileira de verdade", w / 2, h * 0.32 + 80, w - 40, 16, kWhite);
        panel::label(g, "Discos, DVDs e lançamentos na loja da Vexa", w / 2, h * 0.32 + 110, w - 60,
                     12, Color{1, 1, 1, 0.8});
        panel::label(g, "Publicidade", w / 2, h - 40, w - 40, 10, Color{1, 1, 1, 0.6});
        // The button shows only a glyph, so its access name carries the word.
        panel::button(g, "✕", w - 48, 24, 40, 40, kWhite, [this] { close(); })->access().name =
            "Fechar";
        fadeIn(g);
    }
};

AdvertClient::AdvertClient(Native& native) : impl_(std::make_unique<Impl>(native)) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
AdvertClient::~AdvertClient() = default;

void AdvertClient::init(std::string provider, std::string unitId,
                        std::function<void(const AdvertEvent&)> listener) {
    impl_->provider = std::move(provider);
    impl_->unitId = std::move(unitId);
    impl_->listener = std::move(listener);
    impl_->initialised = true;
}

void AdvertClient::load() {
    if (!impl_->initialised || impl_->unitId.empty()) {
        log("adverts: load without an advert unit");
        // Errors come back like answers, never inside the call.
        impl_->failing = impl_->native.runtime().timerPerformWithDelay(
            0, [impl = impl_.get()](const TimerEvent&) {
                // Drops the waiting show, so a later successful load does not bring up an advert
                // nobody asked for then.
                impl->showWhenLoaded = false;
                impl->emit({true, "loaded", "no advert unit"});
            });
        return;
    }
    // A repeated call adds no second event; a load already under way still honours a show() made
    // meanwhile.
    if (impl_->loaded || impl_->native.runtime().isPending(impl_->loading)) {
        return;
    }
    impl_->loading = impl_->native.runtime().timerPerformWithDelay(
        kLoadDelayMs, [impl = impl_.get()](const TimerEvent&) {
            impl->loaded = true;
            impl->emit({false, "loaded", {}});
            // Checks `loaded` again because the listener may have called show() during the event
            // and used the advert; it would otherwise be drawn twice.
            if (impl->showWhenLoaded && impl->loaded) {
                impl->showWhenLoaded = false;
                impl->display();
            }
        });
}

bool AdvertClient::isLoaded() const {
    return impl_->loaded;
}

void AdvertClient::show() {
    if (impl_->shown) {
        return;
    }
    if (impl_->loaded) {
        impl_->display();
        return;
    }
    // Like the providers' own show: fetch one, then show it.
    impl_->showWhenLoaded = true;
    load();
}

bool AdvertClient::close() {
    if (!impl_->shown) return false;
    impl_->close();
    return true;
}

bool AdvertClient::isShowing() const {
    return static_cast<bool>(impl_->shown);
}

}  // namespace plat
