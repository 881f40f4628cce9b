/*
 * Builds modal panels on the stage, slides them in and out, and lends the back key to the one
 * being shown. Both show methods follow the same path: begin lays the veil, the panel is built
 * below the screen's bottom edge, and slideIn makes it current and swaps the back action. close
 * reverses this, dropping its references at once while the tweens finish and remove the objects. A
 * non-null current_ is what counts as shown, and ctx.ktBack must be set before a panel is opened
 * or closed.
 */
#include "navigation/pop-up-panels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cards/card-layout.h"
#include "content/lyric.h"
#include "context/app-config.h"
#include "context/context.h"
#include "navigation/back-navigation.h"
#include "platform/display/display.h"
#include "platform/transition/transitions.h"
#include "platform/widget/button.h"
#include "platform/widget/scroll-view.h"
#include "toolkit/button-presets.h"
#include "toolkit/display-helpers.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

// Taken from a default Palette, not from ctx.theme, so a theme with other colours changes the
// veil, header and scrim but not these.
const plat::Color kWhite = Palette{}.white;
const plat::Color kInk = Palette{}.titleInk;
const plat::Color kClear = Palette{}.clear;
const plat::Color kRed = Palette{}.red;
const plat::Color kRedPressed = Palette{}.redPressed;
const plat::Color kHeaderInk = Palette{}.ink;

// Lyric panel.
constexpr double kCardShare = 0.875;  // of the screen width
constexpr double kHeaderPadX = 12, kHeaderPadY = 11;
constexpr double kCloseWidth = 40;
constexpr double kTitleSize = 15, kAuthorSize = 11, kLyricSize = 13;
constexpr double kAuthorGap = 4;  // between "AUTOR:" and the author
constexpr double kBodyPadX = 14, kBodyPadY = 16;
constexpr double kLyricLineGap = 3;
constexpr double kSpaceAbove = 50, kSpaceBelow = 40;

// Buttons panel.
constexpr double kButtonHeight = 30;
constexpr double kColumnShare = 0.926;  // of the screen width
constexpr double kCancelGap = 4;
constexpr double kBottomGap = 55;
constexpr double kChoiceSize = 13;

// The panel and its veil share this timing, so they move together. On the way out, done receives
// the finished object and removes it.
plat::TweenOptions slide(std::function<void(plat::DisplayObject*)> done = {}) {
    plat::TweenOptions how;
    how.time = Popups::kSlideMs;
    how.easing = plat::Easing::InOutExpo;
    how.onComplete = std::move(done);
    return how;
}

void removeObject(plat::DisplayObject* obj) {
    if (obj) obj->removeSelf();
}

}  // namespace

Popups::Popups(Context& context) : ctx(context) {}

// Hands the covered back action back, because the one installed by slideIn captures this. The
// objects are removed directly instead of sliding out, since the panel's buttons capture this as
// well.
Popups::~Popups() {
    // Nothing of a shown panel may run once the module is gone.
    if (isShown() && ctx.ktBack) {
        ctx.ktBack->externalBackFuction = std::exchange(backUnder_, nullptr);
        ctx.ktBack->beforeNextGoTo = nullptr;
    }
    removeObject(current_.get());
    removeObject(background_.get());
}

// The veil is added before the panel, so the panel lies above it and still gets its own touches.
// Call this only when no panel is shown, as it overwrites background_.
plat::Group& Popups::begin() {
    plat::Group& stage = ctx.platform.display->stage();
    // Over the whole screen and above everything, taking every touch for itself.
    auto* veil = stage.newRect(0, 0, ctx.SCREEN_W, ctx.SCREEN_H);
    veil->name = "popup-veil";
    veil->setAnchor(0, 0);
    veil->setFillColor(ctx.theme.palette.black);
    veil->setAlpha(0);
    // Set explicitly because the veil starts at alpha 0 and must block touches while it fades in.
    veil->setHitTestable(true);
    veil->onTouch = [](const plat::TouchEvent&) { return true; };
    veil->onTap = [](const plat::TapEvent&) { return true; };
    plat::TweenProps to;
    to.alpha = kVeilAlpha;
    ctx.platform.transitions->to(veil, to, slide());
    background_ = plat::WeakRef<plat::Rect>(veil);
    return stage;
}

// Only y is animated, so the caller must already have placed the panel at its x and below the
// screen. From here on isShown() is true.
void Popups::slideIn(plat::DisplayObject* panel, double toY) {
    current_ = plat::WeakRef<plat::DisplayObject>(panel);
    panel->access().role = plat::AccessRole::Dialog;
    panel->access().modal = true;
    plat::TweenProps to;
    to.y = toY;
    ctx.platform.transitions->to(panel, to, slide());
    // The screen's own back action (a video, a photo viewer) waits under the panel's.
    KtBack& back = *ctx.ktBack;
    // Must be saved before setBackFunction overwrites it; saved afterwards, it would be the
    // panel's own hide, and closing would leave that on the back key.
    backUnder_ = back.externalBackFuction;
    back.setBackFunction([this] { hide(); });
    back.beforeNextGoTo = [this] { close(false); };
}

void Popups::show(const Lyric& lyric) {
    if (isShown()) return;
    const AppConfig& cfg = *ctx.APP_CONFIG;
    plat::Group& stage = begin();
    // On a screen 320 wide the card is 280 wide and starts at x 20.
    const double cardWidth = std::round(ctx.SCREEN_W * kCardShare);
    const double viewHeight = ctx.SCREEN_H - ctx.TOP_Y_AFTER_STATUS_BAR;
    plat::ScrollViewOptions o = verticalScrollArea(0, 0, ctx.SCREEN_W, viewHeight);
    o.topPadding = kSpaceAbove;
    o.bottomPadding = kSpaceBelow;
    auto* view = stage.add<plat::ScrollView>(ctx.platform, o);
    view->name = "popup-lyric";
    view->setAnchor(0, 0);
    view->setPosition(0, ctx.SCREEN_H);

    auto* card = view->content().newGroup();
    card->name = "popup-lyric-card";
    card->setX(std::round((ctx.SCREEN_W - cardWidth) / 2));
    // Both backgrounds are created before the texts so that they lie behind them, and with height
    // 0 because their heights are known only once the texts are measured.
    auto* header = card->newRect(0, 0, cardWidth, 0);
    header->setAnchor(0, 0);
    header->setFillColor(ctx.theme.palette.amber);
    auto* body = card->newRect(0, 0, cardWidth, 0);
    body->setAnchor(0, 0);
    body->setFillColor(kWhite);

    // Keeps the title and author clear of the "X": a 280 card leaves 280 - 24 - 40 = 216.
    const double textWidth = cardWidth - 2 * kHeaderPadX - kCloseWidth;
    // A block of words at (left, top); returns its height.
    auto words = [&](const std::string& text, const std::string& font, double size,
                     plat::Color color, double left, double top, double width, double lineGap = 0) {
        // The width is kept at 1 or more, even where a long label leaves no room. If no block is
        // made, the height counts as 0 and the layout goes on.
        TextBlock* made = addBlock(ctx, *card, text, left, top, std::max(1.0, width),
                                   {font, size, color}, lineGap);
        return made ? made->height() : 0.0;
    };
    double y = kHeaderPadY;
    // Dark ink on the amber header: white there reads at 2:1.
    y += words(lyric.title, cfg.fontMedium, kTitleSize, kHeaderInk, kHeaderPadX, y, textWidth);
    if (!lyric.author.empty()) {
        y += kAuthorGap;
        plat::TextOptions label;
        label.text = "AUTOR:";
        label.font = cfg.fontMedium;
        label.fontSize = kAuthorSize;
        auto* authorLabel = card->newText(label);
        authorLabel->setAnchor(0, 0);
        authorLabel->setFillColor(kHeaderInk);
        authorLabel->setPosition(kHeaderPadX, y);
        // The author starts right after the measured label and ends at the title's right edge:
        // with a label 40 wide it starts at 56 and gets 12 + 216 - 56 = 172. The row is as high as
        // the taller of the two, since the author may wrap.
        const double authorLeft = kHeaderPadX + authorLabel->width() + kAuthorGap;
        const double authorHeight = std::max(
            authorLabel->height(), words(lyric.author, cfg.fontLight, kAuthorSize, kHeaderInk,
                                         authorLeft, y, kHeaderPadX + textWidth - authorLeft));
        y += authorHeight;
    }
    const double headerHeight = y + kHeaderPadY;
    header->setHeight(headerHeight);

    // Made only now because it spans the full header height; it fills the last 40 units of the
    // card, so its centre is at 260 on a 280 card.
    plat::ButtonOptions close = panelButton(ctx.theme, "X", kTitleSize, kHeaderInk);
    close.id = "close";
    close.x = cardWidth - kCloseWidth / 2;
    close.y = headerHeight / 2;
    close.width = kCloseWidth;
    close.height = headerHeight;
    close.labelOver = withAlpha(kHeaderInk, 0.4);
    // The weak reference identifies the panel this button belongs to, so a press while it slides
    // out cannot close a newer panel.
    close.onRelease = [this, panel = plat::WeakRef<plat::DisplayObject>(view)](
                          const plat::ButtonEvent&) { closeFrom(panel.get()); };
    card->add<plat::Button>(ctx.platform, close)->access().name = "Fechar";

    // The call to words both draws the lyric and measures it; the body rectangle is then fitted
    // around it.
    const double bodyHeight =
        2 * kBodyPadY + words(lyric.lyric, cfg.fontLight, kLyricSize, kInk, kBodyPadX,
                              headerHeight + kBodyPadY, cardWidth - 2 * kBodyPadX, kLyricLineGap);
    body->setY(headerHeight);
    body->setHeight(bodyHeight);
    // Covers the card alone; the space above and below it was given as the view's paddings.
    view->setScrollHeight(headerHeight + bodyHeight);

    slideIn(view, ctx.TOP_Y_AFTER_STATUS_BAR);
}

// The column may be empty, which leaves "CANCELAR" alone. Each button keeps its own copy of
// onChoice, because the buttons outlive this call.
void Popups::show(const std::vector<std::string>& labels,
                  std::function<void(const PopupChoice&)> onChoice) {
    if (isShown()) return;
    plat::Group& stage = begin();
    const double width = std::round(ctx.SCREEN_W * kColumnShare);

    auto* panel = stage.newGroup();
    panel->name = "popup-buttons";
    const double columnHeight = kButtonHeight * double(labels.size());
    if (!labels.empty()) {
        auto* column = panel->newRect(0, 0, width, columnHeight);
        column->setAnchor(0, 0);
        column->setFillColor(ctx.theme.palette.scrim);
        column->setStrokeColor(kWhite);
        column->setStrokeWidth(1);
    }
    auto button = [&](int id, const std::string& label, double top, plat::Color fill,
                      plat::Color over) {
        plat::ButtonOptions b = panelButton(ctx.theme, label, kChoiceSize, kWhite);
        b.id = std::to_string(id);
        b.x = width / 2;
        b.y = top + kButtonHeight / 2;
        b.width = width;
        b.height = kButtonHeight;
        b.fillDefault = fill;
        b.fillOver = over;
        b.onRelease = [this, onChoice, id, label,
                       self = plat::WeakRef<plat::DisplayObject>(panel)](const plat::ButtonEvent&) {
            // A panel already sliding out takes no second choice.
            if (self.get() != current_.get()) return;
            // The panel is still current while onChoice runs, so a show() made directly from it is
            // ignored.
            if (onChoice) onChoice({id, label});
            hide();
        };
        panel->add<plat::Button>(ctx.platform, b);
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        const double top = kButtonHeight * double(i);
        // A rule separates each button from the one above, so the first has none.
        if (i > 0) {
            auto* line = panel->newLine(0, top, width, top);
            line->setStrokeColor(ctx.theme.palette.paleRule);
            line->setStrokeWidth(0.5);
        }
        // Ids start at 1 because 0 is "CANCELAR". The clear fill lets the column's scrim show
        // through until the button is pressed.
        button(int(i) + 1, labels[i], top, kClear, withAlpha(Palette{}.black, 0.35));
    }
    const double cancelTop = labels.empty() ? 0 : columnHeight + kCancelGap;
    button(0, kCancelLabel, cancelTop, kRed, kRedPressed);

    // The group's origin is the column's top left: it slides from just below the screen
    // until its bottom rests kBottomGap above the screen's bottom.
    const double height = cancelTop + kButtonHeight;
    panel->setPosition(std::round((ctx.SCREEN_W - width) / 2), ctx.SCREEN_H + 2);
    slideIn(panel, ctx.SCREEN_H - kBottomGap - height);
}

void Popups::closeFrom(plat::DisplayObject* panel) {
    // The null test matters: a vanished panel would otherwise equal an empty current_, and hide()
    // would overwrite a back action that belongs to the screen.
    if (panel != nullptr && panel == current_.get()) hide();
}

void Popups::hide() {
    close(true);
}

void Popups::close(bool restoreBack) {
    plat::Transitions& transitions = *ctx.platform.transitions;
    if (plat::DisplayObject* panel = current_.get()) {
        // A panel closed while still sliding in has a running tween on y, which would compete with
        // the one that takes it out.
        transitions.cancelAll(panel);
        plat::TweenProps to;
        to.y = ctx.SCREEN_H + 2;
        transitions.to(panel, to, slide(removeObject));
    }
    if (plat::Rect* veil = background_.get()) {
        transitions.cancelAll(veil);
        plat::TweenProps to;
        to.alpha = 0;
        transitions.to(veil, to, slide(removeObject));
    }
    // Forgotten before the slide ends, so isShown() is false at once and a new panel can open; the
    // outgoing objects are now held only by the stage and their tweens, which remove them on
    // completion.
    current_.reset();
    background_.reset();
    KtBack& back = *ctx.ktBack;
    // When called through the back key this replaces the very action that is running, which works
    // because goToBackScene runs a copy. With restoreBack false the covered action is dropped, as
    // it belongs to the screen being left.
    back.externalBackFuction = restoreBack ? std::exchange(backUnder_, nullptr) : nullptr;
    backUnder_ = nullptr;
    back.beforeNextGoTo = nullptr;
}

}  // namespace vq
