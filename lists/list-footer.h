#pragma once
// The footer lines the paged lists end with: "CARREGAR MAIS" with the plus icon, or the
// end text ("NÃO HÁ MAIS POSTS"), both centred at (x, y) in the footer group.
#include <functional>
#include <string>

#include "platform/display/color.h"
#include "toolkit/theme.h"

namespace plat {
class Group;
class ScrollView;
class Text;
}  // namespace plat

namespace vq {

struct Environment;
class Button;

// The footer's text and icon colour, and its colour while pressed: white on the teal
// lists, the radios' ink on their white.
struct FooterColors {
    plat::Color ink = Palette{}.white;
    plat::Color pressed = Palette{}.palePressed;
};

// What starts the next page: the release of a touch that began on the button (the card
// lists, whose scroll view takes a moving finger) or a single tap (the row lists).
enum class LoadMoreOn { Release, Tap };

Button* newLoadMoreButton(Environment& env, plat::Group& footer, double x, double y, LoadMoreOn on,
                          std::function<void()> onLoad, plat::ScrollView* scrollView = nullptr,
                          const FooterColors& colors = {});
plat::Text* newEndText(Environment& env, plat::Group& footer, const std::string& text, double x,
                       double y, const FooterColors& colors = {});

}  // namespace vq
