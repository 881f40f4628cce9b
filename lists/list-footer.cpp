/*
 * Builds the closing line of a list inside a footer group the caller provides: a button that asks
 * for more, or a slightly faded text. Both take their ink from FooterColors and share one text
 * size. The returned pointers refer to objects placed in that group, so they are of use only while
 * it stands.
 */
#include "lists/list-footer.h"

#include "platform/display/group.h"
#include "platform/display/text.h"
#include "toolkit/button-options.h"
#include "toolkit/button-presets.h"
#include "toolkit/environment.h"

namespace vq {

namespace {

constexpr double kLoadMoreHeight = 30;
constexpr double kFooterTextSize = 10;

}  // namespace

Button* newLoadMoreButton(Environment& env, plat::Group& footer, double x, double y, LoadMoreOn on,
                          std::function<void()> onLoad, plat::ScrollView* scrollView,
                          const FooterColors& colors) {
    const ImageRecord& plus = env.IMAGES.icons["plus"];
    ButtonOptions b =
        linkButton(env.theme, "CARREGAR MAIS", kFooterTextSize, colors.ink, colors.pressed);
    b.parent = &footer;
    b.id = "load-more";
    b.height = kLoadMoreHeight;
    b.position.x = x;
    b.position.y = y;
    b.imageFile = plus.path;
    // Both sides shrink by the same factor, so the icon keeps its proportions: 20 by 10 becomes 16
    // by 8.
    b.imageWidth = plus.width * 0.8;
    b.imageHeight = plus.height * 0.8;
    // The plus keeps its own colours on any footer: tinted dark it would read as a dot.
    b.imageColor = env.theme.palette.white;
    b.imagePosition = IconSide::Left;
    b.imagePadding.right = 6;
    b.scrollView = scrollView;
    // Just one of the two handlers is set, so a touch is not answered on both release and tap.
    // onLoad is called unchecked and must not be empty.
    if (on == LoadMoreOn::Release)
        b.onRelease = [onLoad](const plat::TouchEvent&) { onLoad(); };
    else
        b.onTap = [onLoad](const plat::TapEvent&) { onLoad(); };
    return newButton(env, std::move(b));
}

plat::Text* newEndText(Environment& env, plat::Group& footer, const std::string& text, double x,
                       double y, const FooterColors& colors) {
    plat::TextOptions t;
    t.text = text;
    t.font = env.theme.fonts.medium;
    t.fontSize = kFooterTextSize;
    plat::Text* end = footer.newText(t);
    end->setFillColor(colors.ink);
    end->setAlpha(0.8);
    end->setPosition(x, y);
    return end;
}

}  // namespace vq
