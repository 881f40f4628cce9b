#pragma once
// The app's few button looks, filled in once. A caller takes one and states only where the
// button goes, its size, label and callbacks.
#include <string>

#include "platform/widget/button-options.h"
#include "toolkit/arrow-button.h"
#include "toolkit/button-options.h"

namespace vq {

struct Theme;

// Amber with dark ink, a darker amber while pressed: every buy button.
ButtonOptions amberButton(const Theme& theme, std::string label, double fontSize);
// An amber outline with dark amber text that fills amber (dark ink) while pressed.
ButtonOptions amberOutlineButton(const Theme& theme, std::string label, double fontSize);
// A label (and a picture beside it) in `ink` on nothing, `pressed` (else grey) while pressed:
// the links inside cards, "COMPARTILHAR", "CARREGAR MAIS".
ButtonOptions linkButton(const Theme& theme, std::string label, double fontSize, plat::Color ink);
ButtonOptions linkButton(const Theme& theme, std::string label, double fontSize, plat::Color ink,
                         plat::Color pressed);
// A picture on nothing in its own colours, another picture while pressed: the play and
// pause buttons of the tracks, the radios' streaming services.
ButtonOptions imageButton(const Theme& theme, std::string imageFile, std::string imageOverFile,
                          double width, double height);
// A white picture on nothing, dimmed while pressed: the player's and the home screen's icons.
ButtonOptions iconButton(const Theme& theme, std::string imageFile, double width, double height);

// The platform's own button: a label in `ink` on nothing, the same while pressed (the
// pop-up panels' close button and choices change what they need).
plat::ButtonOptions panelButton(const Theme& theme, std::string label, double fontSize,
                                plat::Color ink);

// "VOLTAR" with its arrow, white on the screen's picture, amber while pressed: the one back
// button of the screens that open over a list (article, video, photo album).
ArrowButtonOptions backArrow(const Theme& theme);

}  // namespace vq
