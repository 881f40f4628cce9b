/*
 * Fills in option sets for the app's button looks and creates nothing on the display. The looks
 * with a label made here for Button start from one shared base of font, size and centred text, and
 * iconButton builds on imageButton; each then changes colours, tint or alignment. The caller
 * completes the returned value before handing it to the function that builds the button.
 */
#include "toolkit/button-presets.h"

#include "toolkit/theme.h"

namespace vq {

namespace {

ButtonOptions labelled(const Theme& theme, std::string label, double fontSize) {
    ButtonOptions o;
    o.label = std::move(label);
    o.labelFont = theme.fonts.medium;
    o.labelFontSize = fontSize;
    o.labelAlign = plat::Align::Center;
    return o;
}

}  // namespace

ButtonOptions amberButton(const Theme& theme, std::string label, double fontSize) {
    const Palette& p = theme.palette;
    ButtonOptions o = labelled(theme, std::move(label), fontSize);
    o.backgroundColor = p.amber;
    o.backgroundOverColor = p.amberPressed;
    o.labelColor = p.ink;
    o.labelOverColor = withAlpha(p.ink, 0.6);
    return o;
}

ButtonOptions amberOutlineButton(const Theme& theme, std::string label, double fontSize) {
    const Palette& p = theme.palette;
    ButtonOptions o = labelled(theme, std::move(label), fontSize);
    o.backgroundColor = p.clear;
    o.backgroundOverColor = p.amber;
    o.backgroundStrokeWidth = 1;
    o.backgroundStrokeColor = o.backgroundStrokeOverColor = p.amber;
    o.labelColor = p.amberInk;
    // The pressed fill is the same amber as the outline, so the text switches to ink to stand out
    // from it.
    o.labelOverColor = p.ink;
    return o;
}

ButtonOptions linkButton(const Theme& theme, std::string label, double fontSize, plat::Color ink) {
    return linkButton(theme, std::move(label), fontSize, ink, theme.palette.pressedGrey);
}

ButtonOptions linkButton(const Theme& theme, std::string label, double fontSize, plat::Color ink,
                         plat::Color pressed) {
    ButtonOptions o = labelled(theme, std::move(label), fontSize);
    o.labelAlign = plat::Align::Left;
    // emplace returns a reference to the colour now held in the optional, which lets one statement
    // set both the optional field and the plain one.
    o.backgroundColor = o.backgroundOverColor.emplace(theme.palette.clear);
    o.labelColor = o.imageColor.emplace(ink);
    o.labelOverColor = o.imageOverColor.emplace(pressed);
    return o;
}

ButtonOptions imageButton(const Theme& theme, std::string imageFile, std::string imageOverFile,
                          double width, double height) {
    // Without image tints the pictures keep their own colours, and Button swaps one for the other
    // while pressed.
    ButtonOptions o;
    o.backgroundColor = o.backgroundOverColor.emplace(theme.palette.clear);
    o.imageFile = std::move(imageFile);
    o.imageOverFile = std::move(imageOverFile);
    o.imageWidth = width;
    o.imageHeight = height;
    return o;
}

ButtonOptions iconButton(const Theme& theme, std::string imageFile, double width, double height) {
    const Palette& p = theme.palette;
    // With no over file Button makes no second picture: the pressed look comes from the
    // half-transparent tint below, and a release puts imageColor back.
    ButtonOptions o = imageButton(theme, std::move(imageFile), "", width, height);
    o.imageColor = p.white;
    o.imageOverColor = withAlpha(p.white, 0.5);
    return o;
}

plat::ButtonOptions panelButton(const Theme& theme, std::string label, double fontSize,
                                plat::Color ink) {
    plat::ButtonOptions o;
    o.fillDefault = o.fillOver = theme.palette.clear;
    o.label = std::move(label);
    o.font = theme.fonts.medium;
    o.fontSize = fontSize;
    o.labelDefault = o.labelOver = ink;
    return o;
}

ArrowButtonOptions backArrow(const Theme& theme) {
    const Palette& p = theme.palette;
    // The label keeps its default, VOLTAR, the text for which ArrowButton puts the arrow on the
    // left.
    ArrowButtonOptions o;
    // A minimum: the control takes the largest of this, the arrow's height and the label's.
    o.height = 30;
    o.fillColor = p.clear;
    o.labelColor = o.arrowFillColor = p.white;
    o.labelOverColor = o.arrowOverColor = p.amber;
    return o;
}

}  // namespace vq
