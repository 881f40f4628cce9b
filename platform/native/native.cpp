#include "platform/native/native.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/native/native-host.h"
#include "platform/native/native-record.h"
#include "platform/native/panel-kit.h"
#include "platform/native/url-policy.h"
#include "platform/native/web-view-port.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

namespace {

constexpr double kAlertWidth = 270;
// The least space left between an alert and the screen's edges.
constexpr double kAlertMargin = 20;
// More of a message than a screen could ever show is not laid out at all.
constexpr std::size_t kAlertMessageMax = 2000;
constexpr double kButtonHeight = 44;

// How much of the object shows: 0 when it or a group above it is hidden or it is off the
// stage, else the opacities down to it multiplied.
double shownAlpha(const DisplayObject& obj) {
    if (!obj.isOnStage()) {
        return 0;
    }
    double alpha = 1;
    for (const DisplayObject* o = &obj; o != nullptr; o = o->parent()) {
        if (!o->isVisible()) {
            return 0;
        }
        alpha *= o->alpha();
    }
    return alpha;
}

// Sharing more than an edge.
bool overlaps(const Bounds& a, const Bounds& b) {
    return !a.empty() && !b.empty() && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax &&
           b.yMin < a.yMax;
}

// Whether `at` (the holder's area) is wholly inside every clipping box above the holder.
bool unclipped(const DisplayObject& holder, const Bounds& at) {
    constexpr double kSlack = 0.5;
    for (const DisplayObject* o = holder.parent(); o != nullptr; o = o->parent()) {
        if (o->kind() != Kind::Container) continue;
        const Bounds box = o->contentBounds();
        if (at.xMin < box.xMin - kSlack || at.yMin < box.yMin - kSlack ||
            at.xMax > box.xMax + kSlack || at.yMax > box.yMax + kSlack)
            return false;
    }
    return true;
}

// Whether something shown that the stage draws after the holder's branch lies over `at`:
// a panel, the side menu, a bar left on the stage.
bool coveredAbove(const Group& stage, const DisplayObject& holder, const Bounds& at) {
    const DisplayObject* branch = &holder;
    while (branch->parent() != nullptr && branch->parent() != &stage) branch = branch->parent();
    bool above = false;
    for (std::size_t i = 0; i < stage.numChildren(); ++i) {
        const DisplayObject* c = stage.child(i);
        if (c == branch) {
            above = true;
        } else if (above && shownAlpha(*c) > 0 && overlaps(c->contentBounds(), at)) {
            return true;
        }
    }
    return false;
}

std::filesystem::path uniqueTarget(const std::filesystem::path& dir,
                                   const std::filesystem::path& name) {
    std::filesystem::path target = dir / name;
    // With a.png and a-2.png present this returns a-3.png. The number goes before the extension,
    // so the file type is kept.
    for (int n = 2; std::filesystem::exists(target); ++n) {
        target = dir / (name.stem().string() + "-" + std::to_string(n) + name.extension().string());
    }
    return target;
}

}  // namespace

class WebViewHeld;

// The state behind Native. The runtime, display and host are held by reference and must outlive
// it; the destructor still calls the runtime.
struct Native::Impl {
    Runtime& runtime;
    Display& display;
    NativeHost& host;
    NativeRecord record;
    StatusBarStyle statusBar = StatusBarStyle::Default;

    struct PendingAlert {
        AlertId id;
        NativeRecord::Alert alert;
        std::vector<std::function<void(int)>> listeners;  // callers of the same alert

        // Called on an alert already moved out of the queue, so listeners are free to show or
        // cancel alerts.
        void answer(int index) {
            for (const auto& listener : listeners)
                if (listener) listener(index);
        }
    };
    // Starts at 1, because showAlert() returns 0 for an alert it dropped.
    AlertId nextAlertId = 1;
    std::deque<PendingAlert> alerts;  // front is the one shown
    WeakRef<Group> alertPanel;
    WeakRef<Group> sharePanel;

    // Oldest first. Entries of removed panels stay until panelShown() drops them.
    std::vector<WeakRef<Group>> panels;
    std::vector<std::shared_ptr<WebViewHeld>> webViews;

    ListenerId nextListenerId = 1;
    std::map<ListenerId, std::function<void(const SystemEvent&)>> systemListeners;
    Runtime::FrameListenerId frameListener = 0;

    Impl(Runtime& r, Display& d, NativeHost& h) : runtime(r), display(d), host(h) {}

    // Drops dead entries before answering. onFrame() depends on this, as it uses the remaining
    // entries without a null check.
    bool panelShown() {
        std::erase_if(panels, [](const WeakRef<Group>& g) { return !g; });
        return !panels.empty();
    }

    void onFrame();
    void showNextAlert(Native& native);
    void closeAlert(Native& native, int index);
};

// The web view and its holder: the port lives while the holder does. The native view lies
// over the canvas, unclipped and opaque, so it shows only while the holder rests wholly
// shown with nothing drawn over it; otherwise (sliding with the menu or a transition,
// fading, clipped, under a panel) the holder draws the view's last picture in its place.
class WebViewHeld final : public WebView {
public:
    WebViewHeld(NativeRecord& record, Group& holder, double width, double height,
                std::unique_ptr<WebViewPort> port)
        : record_(record),
          holder_(&holder),
          width_(width),
          height_(height),
          port_(std::move(port)) {
        // Without a port the view still keeps its holder and address, and the calls that need a
        // port do nothing.
        if (port_) {
            // Matches the initial visible_ of false; follow() shows the port once it has a frame.
            port_->setVisible(false);
            port_->onEvent = [this](const WebViewEvent& event) {
                // The listener may replace itself or remove this view.
                if (const auto listener = onUrlRequest) {
                    listener(event);
                }
            };
        }
    }

    DisplayObject* holder() const override { return holder_.get(); }
    void load(const std::string& url) override {
        // Stored and recorded before the check, so url() also returns an address that was refused.
        url_ = url;
        record_.webViewLoads.push_back(url);
        if (!isWebURL(url)) {
            log("native: a web view shows only web pages, not ", url);
            return;
        }
        // The holder can be gone while the port still exists, until the next follow() releases it,
        // so both are tested.
        if (port_ && holder_) {
            port_->load(url);
        }
    }
    void reload() override {
        if (port_ && holder_) {
            port_->reload();
        }
    }
    const std::string& url() const override { return url_; }
    void removeSelf() override {
        if (Group* g = holder_.get()) {
            g->removeSelf();
        }
        // Drops the port at once. The entry in webViews goes at the next onFrame(), when follow()
        // finds no holder.
        release();
    }

    enum class Follow { Gone, Resting, Moving };
    // Follows the holder. Moving: it moved since the last frame, so the next frame looks
    // again whether it has come to rest. A panel (filled only after it opens) covers all.
    Follow follow(const Group& stage, bool panelShown) {
        Group* g = holder_.get();
        if (g == nullptr) {
            release();
            return Follow::Gone;
        }
        if (!port_) {
            return Follow::Resting;
        }
        const Bounds at = g->contentTransform().apply(Bounds::of(0, 0, width_, height_));
        const bool moving = lastAt_ && *lastAt_ != at;
        lastAt_ = at;
        const double alpha = shownAlpha(*g);
        const bool live = !panelShown && !moving && alpha >= 1 && unclipped(*g, at) &&
                          !coveredAbove(stage, *g, at);
        if (live && (at != placed_ || !visible_)) {
            port_->setFrame(at.xMin, at.yMin, at.width(), at.height());
            placed_ = at;
        }
        if (live != visible_) {
            // Taken while the view still shows, before it steps under the canvas.
            if (!live && alpha > 0) keepStill(*g);
            log("native: web view #", g->id(), live ? " shown" : " under the canvas");
            port_->setVisible(live);
            visible_ = live;
        }
        return moving ? Follow::Moving : Follow::Resting;
    }

private:
    // The picture stays drawn under the live view too, so that the view's own first
    // frames after it comes back never show the canvas through.
    void keepStill(Group& holder) {
        const std::string file =
            "web-view-still-" + std::to_string(holder.id()) + "-" + std::to_string(++stills_);
        if (!port_->holdStill(file)) {
            return;
        }
        if (Image* still = still_.get()) {
            still->setFile(file, Directory::Temporary);
            return;
        }
        Image* still = holder.newImageRect(file, Directory::Temporary, width_, height_);
        still->name = "webViewStill";
        still->setAnchor(0, 0);
        still_ = WeakRef<Image>(still);
    }

    void release() {
        if (port_) {
            // Cleared first, so an event raised while the port is being destroyed does not reach
            // this object.
            port_->onEvent = nullptr;
            port_.reset();
        }
    }

    NativeRecord& record_;
    WeakRef<Group> holder_;
    double width_, height_;
    std::unique_ptr<WebViewPort> port_;
    std::string url_;
    std::optional<Bounds> lastAt_;  // none before the first frame
    Bounds placed_;
    bool visible_ = false;
    WeakRef<Image> still_;
    int stills_ = 0;
};

void Native::Impl::onFrame() {
    const bool panel = panelShown();
    bool moving = false;
    std::erase_if(webViews, [this, panel, &moving](const std::shared_ptr<WebViewHeld>& w) {
        const auto follow = w->follow(display.stage(), panel);
        moving = moving || follow == WebViewHeld::Follow::Moving;
        return follow == WebViewHeld::Follow::Gone;
    });
    if (moving) {
        runtime.requestFrame();
    }
    // Panels stay above whatever the app brings to the front, in the order they opened;
    // reordered only when needed, since a reorder redraws the frame.
    Group& stage = display.stage();
    const std::size_t count = stage.numChildren();
    bool onTop = count >= panels.size();
    for (std::size_t i = 0; onTop && i < panels.size(); ++i) {
        onTop = stage.child(count - panels.size() + i) == panels[i].get();
    }
    if (!onTop) {
        for (const auto& ref : panels) {
            ref.get()->toFront();
        }
    }
}

Native::Native(Runtime& runtime, Display& display, NativeHost& host)
    : impl_(std::make_unique<Impl>(runtime, display, host)) {
    // Web views follow their holders and panels stay on top: only after a change.
    impl_->frameListener = runtime.addFrameListener([this](const FrameEvent&) { impl_->onFrame(); },
                                                    Runtime::FrameDemand::OnRequest);
}

Native::~Native() {
    // The listener captures this object, so it is removed before impl_ is destroyed.
    impl_->runtime.removeFrameListener(impl_->frameListener);
}

NativeRecord& Native::record() {
    return impl_->record;
}
Runtime& Native::runtime() {
    return impl_->runtime;
}
Display& Native::display() {
    return impl_->display;
}

Group& Native::newPanel() {
    Group* g = impl_->display.stage().newGroup();
    g->access().role = AccessRole::Dialog;
    g->access().modal = true;
    impl_->panels.emplace_back(g);
    impl_->onFrame();
    return *g;
}

// --- alerts -----------------------------------------------------------------------------

Native::AlertId Native::showAlert(std::string title, std::string message,
                                  std::vector<std::string> buttons,
                                  std::function<void(int)> onChoice) {
    if (buttons.empty()) {
        buttons.push_back("OK");  // an alert without a button could never close
    }
    NativeRecord::Alert alert{std::move(title), std::move(message), std::move(buttons)};
    // Recorded ahead of the checks below, so repeated and dropped alerts are in the record too.
    impl_->record.alerts.push_back(alert);
    auto& queue = impl_->alerts;
    // The same alert again (a notification repeated) is not shown twice: its caller hears
    // the answer to the one already up.
    const auto same =
        std::find_if(queue.begin(), queue.end(), [&](const auto& a) { return a.alert == alert; });
    if (same != queue.end()) {
        // The callers share one id, so cancelling it answers all of them with 0.
        same->listeners.push_back(std::move(onChoice));
        return same->id;
    }
    if (queue.size() >= kMaxAlerts) {
        log("native: too many alerts waiting, \"", alert.title, "\" dropped");
        // Posted instead of called here, so the caller is not answered from inside its own call. 0
        // means that no button was chosen.
        if (onChoice) impl_->runtime.post([onChoice = std::move(onChoice)] { onChoice(0); });
        return 0;
    }
    const AlertId id = impl_->nextAlertId++;
    queue.push_back({id, std::move(alert), {}});
    queue.back().listeners.push_back(std::move(onChoice));
    // A size of 1 means nothing was ahead of this alert. Otherwise it waits until closeAlert()
    // reaches it.
    if (queue.size() == 1) {
        impl_->showNextAlert(*this);
    }
    return id;
}

namespace {

// The message laid out at most `room` high: a longer one is cut at a character and ends
// in an ellipsis.
Text* messageLabel(Group& card, const std::string& message, double top, double room) {
    auto label = [&](const std::string& text) {
        return panel::label(card, text, kAlertWidth / 2, top, kAlertWidth - 32, 13, panel::kInk);
    };
    std::string text =
        message.size() > kAlertMessageMax ? message.substr(0, kAlertMessageMax) : message;
    bool cut = text.size() < message.size();
    for (;;) {
        Text* t = label(cut ? text + "…" : text);
        if (t->height() <= room || text.empty()) return t;
        t->removeSelf();
        // Shorter by the share that overflows, and by one character at least.
        auto keep = static_cast<std::size_t>(static_cast<double>(text.size()) *
                                             std::max(0.0, room) / t->height());
        keep = std::min(keep, text.size() - 1);
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
        text.resize(keep);
        cut = true;
    }
}

}  // namespace

void Native::Impl::showNextAlert(Native& native) {
    if (alerts.empty()) {
        return;
    }
    const auto& a = alerts.front().alert;
    Group& g = native.newPanel();
    g.name = "alert";
    alertPanel = WeakRef<Group>(&g);
    const double w = display.contentWidth(), h = display.contentHeight();
    panel::backdrop(g, w, h, Color{0, 0, 0, 0.4});

    // Laid out top-down at the origin, then the whole card is centred.
    Group* card = g.newGroup();
    Rect* bg = card->newRoundedRect(0, 0, kAlertWidth, 10, 13);
    bg->setAnchor(0, 0);
    bg->setFillColor(panel::kCard);
    double y = 20;
    if (!a.title.empty()) {
        y += panel::label(*card, a.title, kAlertWidth / 2, y, kAlertWidth - 32, 17, panel::kInk)
                 ->height() +
             4;
    }
    const auto& labels = a.buttons;
    // Two buttons sit side by side when both labels fit on one line, as phones do.
    const auto fitsHalf = [&](const std::string& text) {
        return display.fonts().layout(text, "", panel::kButtonSize, 0).width <=
               kAlertWidth / 2 - 16;
    };
    const bool sideBySide = labels.size() == 2 && fitsHalf(labels[0]) && fitsHalf(labels[1]);
    const double buttonsHeight =
        kButtonHeight * (sideBySide ? 1.0 : static_cast<double>(labels.size()));
    if (!a.message.empty()) {
        // A message too long for the screen is cut, so the buttons stay on it.
        const double room = h - 2 * kAlertMargin - y - 20 - buttonsHeight;
        y += messageLabel(*card, a.message, y, room)->height();
    }
    y += 20;
    const auto choose = [this, &native](int index) {
        return [this, &native, index] { closeAlert(native, index); };
    };
    panel::rule(*card, 0, y, kAlertWidth, y);
    if (sideBySide) {
        const double half = kAlertWidth / 2;
        panel::button(*card, labels[0], 0, y, half, kButtonHeight, panel::kAction, choose(1));
        panel::button(*card, labels[1], half, y, half, kButtonHeight, panel::kAction, choose(2));
        panel::rule(*card, half, y, half, y + kButtonHeight);
        y += kButtonHeight;
    } else {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (i > 0) {
                panel::rule(*card, 0, y, kAlertWidth, y);
            }
            panel::button(*card, labels[i], 0, y, kAlertWidth, kButtonHeight, panel::kAction,
                          choose(static_cast<int>(i) + 1));
            y += kButtonHeight;
        }
    }
    bg->setHeight(y);
    card->setPosition((w - kAlertWidth) / 2, (h - y) / 2);
}

void Native::Impl::closeAlert(Native& native, int index) {
    if (alerts.empty()) {
        return;
    }
    // Taken off the queue and the screen before the listeners run. If one of them shows the same
    // alert again, it gets a new alert instead of joining the one being closed.
    auto done = std::move(alerts.front());
    alerts.pop_front();
    if (Group* g = alertPanel.get()) {
        g->removeSelf();
    }
    alertPanel.reset();
    // A listener may show the next alert itself; queued ones follow it.
    done.answer(index);
    // If the queue was empty, a listener's showAlert() has already opened its panel; testing
    // alertPanel prevents a second panel for the same alert.
    if (!alerts.empty() && !alertPanel) {
        showNextAlert(native);
    }
}

bool Native::cancelShownAlert() {
    if (!isAlertShown()) return false;
    impl_->closeAlert(*this, 0);
    return true;
}

void Native::cancelAlert(AlertId id) {
    auto& queue = impl_->alerts;
    // The front alert has a panel and goes through closeAlert(), which also moves the queue on. A
    // waiting one is just taken out and answered. An unknown id does nothing.
    if (!queue.empty() && queue.front().id == id) {
        impl_->closeAlert(*this, 0);
        return;
    }
    const auto it =
        std::find_if(queue.begin(), queue.end(), [id](const auto& a) { return a.id == id; });
    if (it != queue.end()) {
        auto cancelled = std::move(*it);
        queue.erase(it);
        cancelled.answer(0);
    }
}

bool Native::isAlertShown() const {
    return static_cast<bool>(impl_->alertPanel);
}

// --- outside the app -------------------------------------------------------------------

void Native::requestExit() {
    ++impl_->record.exitRequests;
    // Listeners are told before the host is asked to exit, so their work is done by then.
    dispatchSystemEvent({"applicationExit"});
    impl_->host.requestExit();
}

bool Native::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        impl_->record.refusedURLs.push_back(url);
        log("native: refused to open an address of another kind: ", url);
        return false;
    }
    // Recorded before the attempt, so this list also holds addresses the system then failed to
    // open.
    impl_->record.openedURLs.push_back(url);
    if (!impl_->host.openExternal(url)) {
        log("native: the system could not open ", url);
        return false;
    }
    return true;
}

std::shared_ptr<WebView> Native::newWebView(Group& parent, double left, double top, double width,
                                            double height) {
    Group* holder = parent.newGroup();
    holder->name = "webView";
    holder->setPosition(left, top);
    // Gives the holder its size for layout; the native view covers it.
    Rect* area = holder->newRect(0, 0, width, height);
    area->setAnchor(0, 0);
    area->setFillColor(Color{1, 1, 1, 0});
    auto view = std::make_shared<WebViewHeld>(impl_->record, *holder, width, height,
                                              impl_->host.newWebViewPort());
    impl_->webViews.push_back(view);
    view->follow(impl_->display.stage(), impl_->panelShown());
    return view;
}

std::unique_ptr<MediaPlayer> Native::newMediaPlayer() {
    return impl_->host.newMediaPlayer();
}

void Native::saveImageToLibrary(const std::string& path, std::function<void(bool)> onDone) {
    impl_->record.savedPhotos.push_back(path);
    namespace fs = std::filesystem;
    std::error_code error;
    bool ok = false;
    const fs::path source(path);
    if (!path.empty() && fs::is_regular_file(source, error)) {
        const fs::path dir(impl_->host.photoLibraryDirectory());
        fs::create_directories(dir, error);
        // create_directories() returns false for a folder that already exists, so the error code
        // is tested and not the result. The folder comes first, since the copy needs it.
        ok = !error && fs::copy_file(source, uniqueTarget(dir, source.filename()), error) && !error;
    }
    if (!ok) {
        log("native: could not save ", path, " to the photo library");
    }
    if (onDone) {
        // Posted on success and failure alike, so onDone does not run inside this call.
        impl_->runtime.post([onDone = std::move(onDone), ok] { onDone(ok); });
    }
}

void Native::setStatusBar(StatusBarStyle style) {
    impl_->statusBar = style;
    impl_->record.statusBarStyles.push_back(style);
    impl_->host.setStatusBar(style);
}

StatusBarStyle Native::statusBar() const {
    return impl_->statusBar;
}

// --- system events ---------------------------------------------------------------------

Native::ListenerId Native::addSystemEventListener(
    std::function<void(const SystemEvent&)> listener) {
    // Ids grow, so the map delivers events in the order of registration.
    const ListenerId id = impl_->nextListenerId++;
    impl_->systemListeners.emplace(id, std::move(listener));
    return id;
}

void Native::removeSystemEventListener(ListenerId id) {
    impl_->systemListeners.erase(id);
}

void Native::dispatchSystemEvent(const SystemEvent& event) {
    // Listeners may add or remove listeners while this runs.
    std::vector<ListenerId> ids;
    for (const auto& [id, fn] : impl_->systemListeners) {
        ids.push_back(id);
    }
    for (ListenerId id : ids) {
        // Looked up again, because an earlier listener may have removed this one. Listeners added
        // during the run are not in ids and wait for the next event.
        const auto it = impl_->systemListeners.find(id);
        if (it != impl_->systemListeners.end()) {
            // Called through a copy, since a listener that removes itself would destroy the stored
            // function while it runs.
            auto fn = it->second;
            fn(event);
        }
    }
}

}  // namespace plat

// --- share panels ----------------------------------------------------------------------

namespace plat {

void Native::showShare(const ShareRequest& request) {
    impl_->record.shares.push_back(request);
    // A new request replaces the panel still open, so share panels do not pile up.
    if (Group* old = impl_->sharePanel.get()) {
        old->removeSelf();
    }
    Group& g = newPanel();
    g.name = "share";
    impl_->sharePanel = WeakRef<Group>(&g);
    const double w = display().contentWidth(), h = display().contentHeight();
    const bool sheet = request.kind == ShareRequest::Kind::ActivitySheet;
    // At a content width of 320 the sheet is 304 wide and the dialog 280; at 300 the dialog
    // shrinks to 260.
    const double cardW = sheet ? w - 16 : std::min(w - 40, 280.0);
    panel::backdrop(g, w, h, Color{0, 0, 0, 0.4});

    Group* card = g.newGroup();
    Rect* bg = card->newRoundedRect(0, 0, cardW, 10, sheet ? 13 : 4);
    bg->setAnchor(0, 0);
    bg->setFillColor(panel::kCard);
    double y = 14;
    y += panel::label(*card, sheet ? "Compartilhar" : "Compartilhar via", cardW / 2, y, cardW - 24,
                      15, panel::kInk)
             ->height() +
         10;
    // Moves y down as it draws, so the calls have to follow the order on screen.
    const auto item = [&](const std::string& text, Color color) {
        panel::rule(*card, 12, y, cardW - 12, y);
        y += 8;
        y += panel::label(*card, text, cardW / 2, y, cardW - 24, 12, color)->height() + 8;
    };
    if (!request.message.empty()) {
        item(request.message, panel::kInk);
    }
    if (request.url) {
        item(*request.url, panel::kAction);
    }
    if (request.imagePath) {
        item("Imagem: " + std::filesystem::path(*request.imagePath).filename().string(),
             panel::kInk);
    }

    // Held weakly by the buttons, since the panel may already have been removed, for instance by a
    // newer request.
    WeakRef<Group> self(&g);
    const auto close = [self] {
        if (Group* p = self.get()) {
            p->removeSelf();
        }
    };
    std::string text = request.message;
    if (request.url) {
        // The line break is added when both parts exist; an address alone is copied without a
        // leading empty line.
        text += (text.empty() ? "" : "\n") + *request.url;
    }
    const auto action = [&](const std::string& labelText, std::function<void()> fn) {
        panel::rule(*card, 0, y, cardW, y);
        panel::button(*card, labelText, 0, y, cardW, kButtonHeight, panel::kAction,
                      [fn = std::move(fn), close] {
                          // The action runs before close(), which removes the panel that this
                          // button belongs to.
                          fn();
                          close();
                      });
        y += kButtonHeight;
    };
    action("Copiar texto e link", [this, text] { impl_->host.copyToClipboard(text); });
    if (request.imagePath) {
        action("Salvar imagem", [this, path = *request.imagePath] { saveImageToLibrary(path); });
    }
    if (sheet) {
        // The sheet's cancel button stands apart, under the card.
        bg->setHeight(y);
        Rect* cancelBg = card->newRoundedRect(0, y + 8, cardW, kButtonHeight, 13);
        cancelBg->setAnchor(0, 0);
        cancelBg->setFillColor(Color{1, 1, 1, 1});
        panel::button(*card, "Cancelar", 0, y + 8, cardW, kButtonHeight, panel::kAction, close);
        y += 8 + kButtonHeight;
        // y now includes the gap and the cancel button, so the card ends 8 above the bottom edge:
        // with h = 480 and y = 300 it spans 172 to 472.
        card->setPosition((w - cardW) / 2, h - y - 8);
    } else {
        // Nothing to do here but close, which action() adds to each button.
        action("Fechar", [] {});
        // Set after the last action(), because each one moves y past its button.
        bg->setHeight(y);
        card->setPosition((w - cardW) / 2, (h - y) / 2);
    }
}

bool Native::isShareShown() const {
    return static_cast<bool>(impl_->sharePanel);
}

bool Native::closeShare() {
    Group* panel = impl_->sharePanel.get();
    if (!panel) return false;
    panel->removeSelf();
    return true;
}

}  // namespace plat
