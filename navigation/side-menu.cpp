/*
 * Builds the sliding side menu once, then opens, closes, highlights and badges it. The constructor
 * runs build(), which stacks header, album block and list downwards, each builder returning the y
 * where the next one starts. The rows for scenes and links are kept in rows_, and the tap
 * closures, byLabel_ and highlighted_ all point into it. A tapped row goes through tapRow(), which
 * slides the menu shut and then opens a scene or a link. show() and slideClosed() share closing_
 * and translated_, so a slide can be turned round halfway. Display objects are held weakly and
 * tested before use.
 */
#include "navigation/side-menu.h"

#include <algorithm>
#include <functional>

#include "content/featured-album.h"
#include "context/app-config.h"
#include "context/context.h"
#include "navigation/back-navigation.h"
#include "navigation/sections.h"
#include "platform/display/display.h"
#include "platform/native/native.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene-manager.h"
#include "platform/transition/transitions.h"
#include "platform/widget/scroll-view.h"
#include "support/utf8.h"
#include "toolkit/arrow-button.h"
#include "toolkit/button-options.h"
#include "toolkit/button-presets.h"
#include "toolkit/display-helpers.h"
#include "toolkit/grid.h"
#include "toolkit/open-link.h"
#include "toolkit/progress-bar.h"
#include "toolkit/standard-button.h"
#include "toolkit/switch.h"
#include "toolkit/table-view.h"
#include "toolkit/tap-button.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kRowHeight = 44;
constexpr double kHeaderHeight = 52;
constexpr double kPad = 12;
constexpr double kThumbSize = 86;
constexpr double kBuyHeight = 28;

// These four come from a default-built Palette, as no Context is at hand at namespace scope. A
// colour changed only in ctx.theme does not reach them.
const plat::Color kIconGrey = Palette{}.menuGrey;
const plat::Color kGold = Palette{}.gold;
const plat::Color kHighlight = Palette{}.menuHighlight;
const plat::Color kLine = Palette{}.faintRule;

// Icons are held weakly: a row's icon may already be gone.
void tint(plat::Image* image, const plat::Color& c) {
    if (image) image->setFillColor(c);
}

// Cancels whatever still moves the object before starting, or an opening and a closing slide would
// both be setting x. The new slide starts from wherever the object stands.
void slideX(plat::Transitions& transitions, plat::DisplayObject* obj, double x, double time,
            std::function<void(plat::DisplayObject*)> done = {}) {
    transitions.cancelAll(obj);
    plat::TweenProps to;
    to.x = x;
    plat::TweenOptions how;
    how.time = time;
    how.easing = plat::Easing::InOutExpo;
    how.onComplete = std::move(done);
    transitions.to(obj, to, how);
}

}  // namespace

Menu::Menu(Context& context) : ctx(context) {
    build();
}

// The back function that show() installs captures this, so it must not outlive the menu. The group
// is held only weakly and has to be taken off the display explicitly.
Menu::~Menu() {
    if (auto* g = group_.get()) g->removeSelf();
    ctx.ktBack->cancelBackFunction();
}

void Menu::build() {
    auto& display = *ctx.platform.display;
    auto* group = display.stage().newGroup();
    group->name = "menu";
    group->access().role = plat::AccessRole::Menu;
    group_ = plat::WeakRef<plat::Group>(group);

    // The area right of the panel closes the menu; the panel swallows what lands on it.
    auto* outside =
        group->newRect(kPanelWidth, 0, std::max(0.0, ctx.SCREEN_W - kPanelWidth), ctx.SCREEN_H);
    outside->setAnchor(0, 0);
    outside->setFillColor(ctx.theme.palette.clear);
    outside->setHitTestable(true);
    outside->onTap = [this](const plat::TapEvent&) {
        hide();
        return true;
    };
    outside->onTouch = [](const plat::TouchEvent&) { return true; };

    auto* panel = group->newGroup();
    panel->name = "menu-panel";
    const auto& bg = ctx.IMAGES.menu["background"];
    auto* back = panel->newImageRect(bg.path, kPanelWidth, ctx.SCREEN_H);
    back->setAnchor(0, 0);
    back->setHitTestable(true);
    back->onTouch = [](const plat::TouchEvent&) { return true; };
    back->onTap = [](const plat::TapEvent&) { return true; };

    double y = ctx.TOP_Y_AFTER_STATUS_BAR;
    y = buildHeader(*panel, y);
    y = buildAlbum(*panel, y);
    buildList(*panel, y);

    // One full width to the left is the position isClosed() tests for and slideClosed() returns
    // to.
    group->setX(-width());
    // Closed, it is hidden: nothing of it is drawn, or made ahead as if it were coming.
    group->setVisible(false);
    // Each toFront() goes above the ones before it, so the order ends as scenes, menu, status bar
    // background. With the first two swapped, the scenes would cover the open menu.
    display.sceneLayer().toFront();
    group->toFront();
    if (ctx.statusBarBackground) ctx.statusBarBackground->toFront();
}

double Menu::buildHeader(plat::Group& panel, double top) {
    const auto& cfg = *ctx.APP_CONFIG;
    const double mid = top + kHeaderHeight / 2;

    // The tap closure and byLabel_ keep this row's address. It stays valid while rows_ grows,
    // because the vector holds pointers to the rows and not the rows themselves.
    auto& settings = *rows_.emplace_back(std::make_unique<Row>());
    settings.label = "Configurações";
    settings.scene = "scene-settings";
    const auto& icon = ctx.IMAGES.menu["settings"];
    auto* gear = panel.newImageRect(icon.path, icon.width, icon.height);
    gear->setPosition(kPanelWidth - 14 - icon.width / 2, mid);
    tint(gear, kIconGrey);
    settings.icon = plat::WeakRef<plat::Image>(gear);
    auto* gearHit =
        panel.newRect(kPanelWidth - 22 - icon.width / 2, mid, icon.width + 28, kHeaderHeight);
    gearHit->setFillColor(ctx.theme.palette.clear);
    gearHit->setHitTestable(true);
    gearHit->access().role = plat::AccessRole::MenuItem;
    gearHit->access().name = settings.label;
    settings.control = plat::WeakRef<plat::DisplayObject>(gearHit);
    gearHit->onTap = [this, &settings](const plat::TapEvent&) {
        tapRow(settings);
        return true;
    };
    // The gear has no background, text or badge. Those references stay empty, which is why the
    // code that uses a row tests each one.
    registerRow(settings);

    const double dividerX = kPanelWidth - 28 - icon.width;
    auto* divider = panel.newLine(dividerX, mid - 11, dividerX, mid + 11);
    divider->setStrokeColor(kLine);
    divider->setStrokeWidth(1);

    auto* home = panel.newRect(0, top, dividerX, kHeaderHeight);
    home->setAnchor(0, 0);
    home->setFillColor(ctx.theme.palette.clear);
    home->setHitTestable(true);
    home->onTap = [this](const plat::TapEvent&) {
        hide();
        ctx.platform.scenes->gotoScene("scene-first", {});
        return true;
    };
    auto* name = panel.newText({.text = cfg.appName, .font = cfg.fontMedium, .fontSize = 17});
    home->access().role = plat::AccessRole::MenuItem;
    home->access().nameFrom = plat::WeakRef<plat::DisplayObject>(name);
    name->setAnchor(0, 0.5);
    name->setPosition(kPad + 4, mid);
    name->setFillColor(ctx.theme.palette.white);

    auto* line = panel.newLine(0, top + kHeaderHeight, kPanelWidth, top + kHeaderHeight);
    line->setStrokeColor(kLine);
    line->setStrokeWidth(1);
    return top + kHeaderHeight;
}

// The block has a fixed height whatever the album holds: 12 of padding, 86 of picture and 12 of
// padding, so the result is top + 110. The text column starts at 108 and is 176 wide. Without an
// album, a pale square takes the picture's place, the column stays empty and no button is made.
double Menu::buildAlbum(plat::Group& panel, double top) {
    const auto& cfg = *ctx.APP_CONFIG;
    const FeaturedAlbum* album = ctx.FEATURED_ALBUM.get();
    const bool digital = album && !album->buyDigitalAlbumURL.empty();
    const bool disc = album && !album->buyDiscURL.empty();
    const double blockTop = top + kPad;
    const double columnLeft = kPad + kThumbSize + 10;
    const double columnWidth = kPanelWidth - columnLeft - kPad;

    plat::DisplayObject* thumb = nullptr;
    if (const RemoteImage* t = album ? album->getThumbnailObj() : nullptr) {
        // The display size goes into a copy, so the album's own picture record keeps its values.
        RemoteImage sized = *t;
        sized.width = kThumbSize;
        sized.height = kThumbSize;
        thumb = loadImageFromInternet(ctx, &panel, sized);
    } else {
        auto* empty = panel.newRect(0, 0, kThumbSize, kThumbSize);
        empty->setFillColor(withAlpha(ctx.theme.palette.white, 0.08));
        thumb = empty;
    }
    thumb->setPosition(kPad + kThumbSize / 2, blockTop + kThumbSize / 2);

    // Text and buttons share the picture's 86: with at least one button the text gets 54 (86 -
    // 32), with none it gets all 86.
    const double buttonsHeight = (digital || disc) ? kBuyHeight + 4 : 0;
    auto* scroll = panel.add<plat::ScrollView>(
        ctx.platform,
        verticalScrollArea(columnLeft, blockTop, columnWidth, kThumbSize - buttonsHeight));
    auto& column = scroll->content();
    double y = 0;
    // Places a text at the current y and moves y below it with a gap of 2, so the order of the
    // calls is the order on screen.
    auto addText = [&](const std::string& text, const std::string& font, double size,
                       const plat::Color& color) {
        auto* t =
            column.newText({.text = text, .width = columnWidth, .font = font, .fontSize = size});
        t->setAnchor(0, 0);
        t->setPosition(0, y);
        t->setFillColor(color);
        y += t->height() + 2;
        return t;
    };
    if (album) {
        addText(album->title, cfg.fontMedium, 13, ctx.theme.palette.white);
        if (!album->subtitle.empty())
            addText(album->subtitle, cfg.fontMedium, 11, ctx.theme.palette.amber);
        // Cut at the last line that fits, with "...", rather than through a line's glyphs.
        plat::Text* description = addText(album->description, cfg.fontMedium, 9.5, kIconGrey);
        fitTextHeight(*description, std::max(0.0, scroll->viewHeight() - description->y()));
        // addText() advanced y by the full height, which the line above may have reduced. y is
        // worked out again so that the lock test below sees the real end of the text.
        y = description->y() + description->height() + 2;
    }
    scroll->setIsLocked(y <= scroll->viewHeight());

    // Half of 176 is 88, and each button is 85 wide, which leaves a gap of 3. x moves on only when
    // a button is made, so a lone CD button takes the left half.
    const double buttonWidth = columnWidth / 2;
    double x = columnLeft;
    auto addBuy = [&](const char* label, std::function<void()> onBuy) {
        ButtonOptions o = amberButton(ctx.theme, label, 8);
        o.parent = &panel;
        o.position.left = x;
        o.position.top = blockTop + kThumbSize - kBuyHeight;
        o.width = buttonWidth - 3;
        o.height = kBuyHeight;
        o.labelFont = cfg.fontMedium;
        o.onRelease = [onBuy = std::move(onBuy)](const plat::TouchEvent&) { onBuy(); };
        newButton(ctx, o);
        x += buttonWidth;
    };
    if (digital) addBuy("COMPRAR\nÁLBUM DIGITAL", [this] { buyDigital(); });
    if (disc) addBuy("COMPRAR CD", [this] { buyDisc(); });

    const double bottom = blockTop + kThumbSize + kPad;
    auto* line = panel.newLine(0, bottom, kPanelWidth, bottom);
    line->setStrokeColor(kLine);
    line->setStrokeWidth(1);
    return bottom;
}

// The twelve sections at 44 each bring y to 528. The rule is drawn at 534, the links start at 540,
// and the four of them end at 716, the height compared with the view at the end.
void Menu::buildList(plat::Group& panel, double top) {
    const auto& cfg = *ctx.APP_CONFIG;
    auto* scroll = panel.add<plat::ScrollView>(
        ctx.platform, verticalScrollArea(0, top, kPanelWidth, std::max(0.0, ctx.SCREEN_H - top)));
    auto& list = scroll->content();
    double y = 0;
    for (const Section& s : kSections) {
        Row& row = addRow(list, y, std::string(s.menuLabel), std::string(s.menuIcon));
        // The scene can be set after addRow() has wired the tap, because the closure holds the row
        // by reference and reads its fields only when tapped. The same goes for the link fields
        // below.
        row.scene = s.scene;
        y += kRowHeight;
    }
    auto* line = list.newLine(kPad, y + 6, kPanelWidth - kPad, y + 6);
    line->setStrokeColor(kLine);
    line->setStrokeWidth(1);
    y += 12;
    const std::pair<std::string, std::string> links[] = {
        {"Encarte Digital", cfg.digitalBookletSite},
        {"Site Oficial " + cfg.appName, cfg.artistSite},
        {"Site Oficial Vexa Music", cfg.labelSite},
        {"Site Vexa Shopping", cfg.labelShop},
    };
    for (std::size_t i = 0; i < std::size(links); ++i) {
        Row& row = addRow(list, y, links[i].first, i == 0 ? "digital_booklet" : "site");
        row.isLink = true;
        row.url = links[i].second;
        y += kRowHeight;
    }
    // A list that fits stays put.
    scroll->setIsLocked(y <= scroll->viewHeight());
}

// Creates the row's objects in drawing order, background first, so that the icon, label and badge
// lie over the highlight. The returned reference stays valid for the menu's life, since rows are
// added to rows_ and not removed.
Menu::Row& Menu::addRow(plat::Group& list, double y, std::string label,
                        const std::string& iconKey) {
    const auto& cfg = *ctx.APP_CONFIG;
    auto& row = *rows_.emplace_back(std::make_unique<Row>());
    row.label = std::move(label);
    const double mid = y + kRowHeight / 2;

    // The highlight doubles as the row's touch area, so it must stay hit-testable while hidden. It
    // is 288 by 42 inside a row of 296 by 44, which keeps neighbouring highlights apart.
    auto* bg = list.newRect(kPanelWidth / 2, mid, kPanelWidth - 8, kRowHeight - 2);
    bg->setFillColor(kHighlight);
    bg->setVisible(false);
    bg->setHitTestable(true);
    bg->onTap = [this, &row](const plat::TapEvent&) {
        tapRow(row);
        return true;
    };
    row.background = plat::WeakRef<plat::Rect>(bg);
    bg->access().role = plat::AccessRole::MenuItem;
    row.control = plat::WeakRef<plat::DisplayObject>(bg);

    const auto& icon = ctx.IMAGES.menu[iconKey];
    auto* img = list.newImageRect(icon.path, icon.width, icon.height);
    img->setPosition(28, mid);
    tint(img, kIconGrey);
    row.icon = plat::WeakRef<plat::Image>(img);

    auto* text = list.newText({.text = row.label, .font = cfg.fontLight, .fontSize = 16});
    text->setAnchor(0, 0.5);
    text->setPosition(54, mid);
    text->setFillColor(ctx.theme.palette.white);
    row.text = plat::WeakRef<plat::Text>(text);
    // The row is announced by its visible label. The access tree also uses this link to avoid
    // reading the same text a second time on its own.
    bg->access().nameFrom = plat::WeakRef<plat::DisplayObject>(text);

    auto* badge = list.newGroup();
    const auto& badgeImage = ctx.IMAGES.menu["notification"];
    badge->newImageRect(badgeImage.path, badgeImage.width, badgeImage.height);
    auto* count = badge->newText(
        {.text = "", .font = cfg.fontMedium, .fontSize = 10, .align = plat::Align::Center});
    count->setFillColor(ctx.theme.palette.white);
    badge->setPosition(kPanelWidth - 30, mid);
    badge->setVisible(false);
    row.badge = plat::WeakRef<plat::Group>(badge);
    row.badgeCount = plat::WeakRef<plat::Text>(count);

    registerRow(row);
    return row;
}

// The last row registered under a label wins. The header's gear and a list row are both called
// "Configurações", and the list is built later, so a lookup by label finds the list row.
void Menu::registerRow(Row& row) {
    byLabel_.insert_or_assign(lowerCase(row.label), &row);
}

// Gives feedback at once (dimmed label and icon, badge gone, highlight moved) and leaves the
// closing and the navigation to the timer. Link rows leave the highlight where it is, since they
// do not change the section shown.
void Menu::tapRow(Row& row) {
    if (auto* t = row.text.get()) t->setAlpha(0.5);
    if (auto* i = row.icon.get()) i->setAlpha(0.5);
    if (auto* b = row.badge.get()) b->setVisible(false);
    if (!row.isLink) {
        if (highlighted_) setHighlight(*highlighted_, false);
        highlighted_ = &row;
        setHighlight(row, true);
    }
    // A newer boot may replace this menu before the timer fires.
    ctx.platform.runtime->timerPerformWithDelay(
        10, lifetime_.bind([this, &row](const plat::TimerEvent&) {
            // A row tapped while the menu still slides in closes it from where it is, as
            // a phone's drawer does: waiting for it to open first would only delay the
            // screen asked for, and hide() alone would leave the menu open over it.
            if (auto* g = group_.get(); g && !closing_) slideClosed(*g);
            if (row.isLink) {
                // Logged before the address is checked, so a tap on a link without an address is
                // counted too.
                ctx.analytics.logEvent(
                    eventText({"outClick", "Menu", "Menu", row.label, "Link Externo", row.url}));
                // A link whose address setting is empty has nowhere to go.
                if (row.url.empty())
                    ctx.print("menu: no address for " + row.label);
                else
                    openLink(ctx, row.url);
            } else if (!row.scene.empty()) {
                ctx.platform.scenes->gotoScene(row.scene, {});
            }
            if (auto* t = row.text.get()) t->setAlpha(1);
            if (auto* i = row.icon.get()) i->setAlpha(1);
            // Opening the scene may have moved the highlight by now, so the colour follows
            // highlighted_ as it stands and not the row that was tapped.
            tint(row.icon.get(), highlighted_ == &row ? kGold : kIconGrey);
        }));
}

// Background, selected state and icon colour change together, so what is drawn and what a screen
// reader says agree. For the gear only the last two apply.
void Menu::setHighlight(Row& row, bool on) {
    if (auto* b = row.background.get()) b->setVisible(on);
    if (auto* c = row.control.get()) c->access().selected = on;
    tint(row.icon.get(), on ? kGold : kIconGrey);
}

void Menu::highlightMenuWithLabel(std::string_view label) {
    if (highlighted_) setHighlight(*highlighted_, false);
    highlighted_ = nullptr;
    auto it = byLabel_.find(lowerCase(label));
    if (label.empty() || it == byLabel_.end()) return;
    highlighted_ = it->second;
    setHighlight(*highlighted_, true);
}

std::string Menu::highlightedLabel() const {
    return highlighted_ ? lowerCase(highlighted_->label) : std::string();
}

void Menu::showNotification(std::string_view label, int count) {
    auto it = byLabel_.find(lowerCase(label));
    if (it == byLabel_.end()) return;
    Row& row = *it->second;
    if (auto* b = row.badge.get()) b->setVisible(count >= 1);
    if (auto* t = row.badgeCount.get())
        t->setText(count > 1 ? std::to_string(std::min(count, 99)) : "");
}

// Never narrower than the panel, so the panel always clears the left edge: the menu travels 320 on
// a screen 320 wide, and 296 on one 280 wide.
double Menu::width() const {
    return std::max(ctx.SCREEN_W, kPanelWidth);
}

bool Menu::isOpen() const {
    auto* g = group_.get();
    return g && g->x() >= 0;
}

// A group the display has dropped counts as closed, while isOpen() gives false for it.
bool Menu::isClosed() const {
    auto* g = group_.get();
    return !g || g->x() <= -width();
}

// Also turns round a menu that is still closing, since only a menu standing at 0 is left alone.
// The group is raised again here because other layers may have come to the front since it was
// built.
void Menu::show() {
    auto* g = group_.get();
    if (!g || g->x() == 0) return;
    auto& transitions = *ctx.platform.transitions;
    closing_ = false;
    g->toFront();
    g->setVisible(true);
    if (ctx.statusBarBackground) ctx.statusBarBackground->toFront();
    // While this is set, the access tree reads the menu alone and leaves out the screen behind it.
    g->access().modal = true;
    slideX(transitions, g, 0, kOpenTime);
    if (auto* obj = objToTranslate.get()) {
        // Opened again before it had closed, the object is not back home yet: its home
        // is still the one recorded.
        if (translated_.object.get() != obj) translated_ = {objToTranslate, obj->x()};
        // On a screen 320 wide, an object at home at 0 goes to 320. If the menu is reopened when
        // the object has only come back to 150, the target is still 320, where a home taken afresh
        // would give 470.
        slideX(transitions, obj, translated_.fromX + width(), kOpenTime);
    }
    ctx.ktBack->setBackFunction([this] { hide(); });
}

// Acts only on a fully open menu: at any x below 0, whichever way it is sliding, it does nothing.
// tapRow() calls slideClosed() directly for that reason.
void Menu::hide() {
    auto* g = group_.get();
    if (!g || g->x() < 0) return;
    slideClosed(*g);
}

void Menu::slideClosed(plat::Group& menu) {
    plat::Group* g = &menu;
    auto& transitions = *ctx.platform.transitions;
    // Set at the start of the slide and not at its end, so a row tapped meanwhile does not start
    // the closing again.
    closing_ = true;
    g->access().modal = false;
    slideX(transitions, g, -width(), kCloseTime,
           lifetime_.bind([this](plat::DisplayObject* closed) {
               // The recorded home is dropped only here, at the end of the slide, because show()
               // still needs it if the menu is reopened on the way. Binding to lifetime_ ties the
               // callback to this menu.
               closed->setVisible(false);
               translated_ = {};
           }));
    // Moves back the object that was recorded on opening and not objToTranslate, which may have
    // been pointed at something else since then.
    if (auto* obj = translated_.object.get())
        slideX(transitions, obj, translated_.fromX, kCloseTime);
    ctx.ktBack->cancelBackFunction();
}

// The button exists only if the album had this address when the menu was built. The album is read
// again at the tap, so FEATURED_ALBUM must still be set then.
void Menu::buyDigital() {
    const auto& album = *ctx.FEATURED_ALBUM;
    ctx.analytics.logEvent(eventText(
        {"outClick", "Menu", "Menu", "Comprar Álbum Digital", ctx.storeName, album.title}));
    openLink(ctx, album.buyDigitalAlbumURL);
}

void Menu::buyDisc() {
    const auto& album = *ctx.FEATURED_ALBUM;
    ctx.analytics.logEvent(
        eventText({"outClick", "Menu", "Menu", "Comprar CD", "Vexa Shopping", album.title}));
    openLink(ctx, album.buyDiscURL);
}

}  // namespace vq
