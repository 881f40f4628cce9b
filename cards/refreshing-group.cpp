/*
 * Stacks the band from the top down at fixed offsets, with the background added first so that the
 * spinner and label draw over it. The label's measured height then settles the height of the whole
 * band.
 */
#include "cards/refreshing-group.h"

#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "toolkit/environment.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {
constexpr double kTextSize = 10;
}  // namespace

RefreshingGroup* newRefreshingGroup(Environment& env, plat::Group& parent) {
    auto* band = parent.add<RefreshingGroup>();
    const double width = env.platform.display->contentWidth();
    // 20 + 20 / 2 + 4 = 34, just under the spinner's lower edge.
    const double textTop = RefreshingGroup::kSpinnerCentre + RefreshingGroup::kSpinnerSize / 2 +
                           RefreshingGroup::kTextGap;
    band->background = band->newRect(0, 0, width, 1);
    band->background->setAnchor(0, 0);
    band->background->setFillColor(env.theme.palette.paper);

    band->spinner = showLoadingAnimation(env, width / 2, RefreshingGroup::kSpinnerCentre,
                                         RefreshingGroup::kSpinnerSize);
    // The animation is created without reference to the band; inserting it makes it move with the
    // band.
    band->insert(band->spinner);

    plat::TextOptions text;
    text.text = "Carregando...";
    text.font = env.theme.fonts.light;
    text.fontSize = kTextSize;
    band->label = band->newText(text);
    band->label->setAnchor(0.5, 0);
    band->label->setFillColor(env.theme.palette.softInk);
    band->label->setPosition(width / 2, textTop);
    // Created 1 high, the background can only now grow to 34 + the label's height + 10.
    band->background->setHeight(textTop + band->label->height() + RefreshingGroup::kBottomGap);
    return band;
}

}  // namespace vq
