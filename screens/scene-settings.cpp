/*
 * Builds a white card with one labelled switch per notification preference, paired with the
 * preferences by index. build() lays out the rows at once but keeps the panel hidden behind a
 * loading image; when the download calls back, the switches take the stored values and the panel
 * appears. From then on a flipped switch goes through onChange to changed(), which sends the new
 * value and reverts the switch if it did not get through.
 */
#include "screens/scene-settings.h"

#include "context/analytics.h"
#include "context/app-config.h"
#include "context/context.h"
#include "integrations/notifications.h"
#include "navigation/top-bar.h"
#include "platform/display/display.h"
#include "platform/display/weak-ref.h"
#include "toolkit/arrow-button.h"
#include "toolkit/card-columns.h"
#include "toolkit/grid.h"
#include "toolkit/progress-bar.h"
#include "toolkit/standard-button.h"
#include "toolkit/switch.h"
#include "toolkit/table-view.h"
#include "toolkit/tap-button.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kSide = 10;  // the panel's margin on each side
constexpr double kPad = 16;   // inside the panel
constexpr double kRowHeight = 52;
// These four come from a default Palette, since no Context is at hand at namespace scope; a theme
// with other colours does not reach them, though it does reach the card's white.
const plat::Color kListGrey = Palette{}.paper;
const plat::Color kInk = Palette{}.titleInk;
const plat::Color kSoftInk = Palette{}.softInk;
const plat::Color kRule = Palette{}.rule;

}  // namespace

void SceneSettings::build(const plat::SceneEvent&) {
    const auto& cfg = *ctx.APP_CONFIG;
    plat::Group& v = *view;
    // The light grey of the list screens, owned by this screen.
    auto* background = v.newRect(0, 0, ctx.SCREEN_W, ctx.SCREEN_H);
    background->setAnchor(0, 0);
    background->setFillColor(kListGrey);

    const double top = contentTop() + 12;
    // A readable column in the middle of a wide screen; the whole width on a phone.
    const double width = readableWidth(ctx) - 2 * kSide;
    panel = v.newGroup();
    panel->setPosition(readableLeft(ctx) + kSide, top);
    // The height of 10 is provisional: the card is created first so that the texts and switches
    // lie above it, and its real height is known after the last row.
    auto* card = panel->newRoundedRect(0, 0, width, 10, 6);
    card->setAnchor(0, 0);
    card->setFillColor(ctx.theme.palette.white);

    double y = kPad;
    auto* intro = panel->newText({.text = "Selecione quais seções você gostaria de receber "
                                          "notificações",
                                  .width = width - 2 * kPad,
                                  .font = cfg.fontLight,
                                  .fontSize = 14,
                                  .align = plat::Align::Center});
    intro->setAnchor(0.5, 0);
    intro->setPosition(width / 2, y);
    intro->setFillColor(kSoftInk);
    // y is the running lower edge of the layout. The intro's height depends on how its text wraps,
    // so it is measured from the created object.
    y += intro->height() + kPad;
    auto rule = [&](double at) {
        auto* line = panel->newLine(kPad, at, width - kPad, at);
        line->setStrokeColor(kRule);
        line->setStrokeWidth(1);
        return line;
    };
    rule(y);

    Notifications& prefs = *ctx.ONESIGNAL;
    {
        const auto& list = prefs.getNotificationsPreferences();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& pref = list[i];
            // Label and switch share this centre line: a row starting at y = 100 has its middle at
            // 126, and the next row starts at 152.
            const double middle = y + kRowHeight / 2;
            auto* label =
                panel->newText({.text = pref.label, .font = cfg.fontLight, .fontSize = 16});
            label->setAnchor(0, 0.5);
            label->setPosition(kPad, middle);
            label->setFillColor(kInk);
            SwitchOptions s;
            s.parent = panel;
            s.id = pref.id;
            s.position.right = width - kPad;
            s.position.y = middle;
            s.initialSwitchState = false;
            s.onChange = [this](const SwitchEvent& e) {
                if (auto* control = dynamic_cast<Switch*>(e.target))
                    changed(*control, e.id, e.newStatus);
            };
            switches.push_back(newSwitch(ctx, std::move(s)));
            // Its label beside it names it.
            switches.back()->access().nameFrom = plat::WeakRef<plat::DisplayObject>(label);
            y += kRowHeight;
            // The last row's rule is hidden because no row follows it: with three preferences, i =
            // 2 gives 3 < 3, which is false.
            rule(y)->setVisible(i + 1 < list.size());
        }
    }
    card->setHeight(y + 4);
    panel->setVisible(false);

    // Centred on the card's final height, so this has to come after setHeight(). The image goes
    // into the view, not the panel, or hiding the panel would hide it too.
    loading_ = showLoadingAnimation(ctx, ctx.CENTER_X, top + card->height() / 2);
    if (loading_) v.insert(loading_);
    prefs.downloadNotificationSettings(lifetime_.bind([this] {
        const auto& list = ctx.ONESIGNAL->getNotificationsPreferences();
        // The second bound keeps the index inside switches should the list be longer now than when
        // the rows were built.
        for (std::size_t i = 0; i < list.size() && i < switches.size(); ++i)
            switches[i]->setStatus(list[i].value, true);
        if (loading_) loading_->removeSelf();
        loading_ = nullptr;
        panel->setVisible(true);
    }));
}

void SceneSettings::changed(Switch& control, const std::string& id, bool value) {
    // The answer may arrive after the switch is gone, so the callback holds a weak reference
    // instead of control or this.
    plat::WeakRef<Switch> weak(&control);
    ctx.ONESIGNAL->updateNotificationPreference(id, value, [weak, value](bool reached) {
        // No connection: the switch goes back to what the push service still has.
        if (auto* s = weak.get(); s && !reached) s->setStatus(!value);
    });
}

}  // namespace vq
