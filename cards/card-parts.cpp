/*
 * Adds single pieces to a group that the caller owns: texts, rules and remote pictures, with the
 * frame's size to lay them out by. Each piece is returned already placed, so the caller can
 * measure or move it afterwards.
 */
#include "cards/card-parts.h"

#include "content/remote-image.h"
#include "platform/display/display.h"
#include "platform/display/line.h"
#include "platform/display/text.h"
#include "toolkit/card-columns.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"

namespace vq {

plat::Text* addCardText(plat::Group& group, const CardText& text, double left, double top) {
    plat::TextOptions o;
    o.text = text.text;
    o.font = text.font;
    o.fontSize = text.fontSize;
    o.width = text.width;
    o.align = text.align;
    auto* t = group.newText(o);
    t->setAnchor(0, 0);
    t->setPosition(left, top);
    t->setFillColor(text.color);
    return t;
}

plat::Line* addRule(plat::Group& group, double left, double y, double width, plat::Color color) {
    auto* line = group.newLine(left, y, left + width, y);
    line->setStrokeColor(color);
    line->setStrokeWidth(1);
    return line;
}

plat::DisplayObject* addRemotePicture(Environment& env, plat::Group& group,
                                      const RemoteImage& image, double width, double height,
                                      double x, double y) {
    // Works on a copy, so the caller's record keeps its own size. Both sizes must be set before
    // the scale below divides by them: a 600x400 record drawn at 300x200 is scaled by 0.5 each
    // way, while one without a declared size takes the drawn size and a scale of 1.
    RemoteImage declared = image;
    if (!declared.declaredSize()) {
        declared.width = width;
        declared.height = height;
    }
    plat::DisplayObject* picture = loadImageFromInternet(env, &group, declared);
    // A picture or its placeholder group: either way centred on its position.
    picture->setScale(width / *declared.width, height / *declared.height);
    picture->setPosition(x, y);
    return picture;
}

double screenWidth(const Environment& env) {
    return cardFrameWidth(env);
}
double screenHeight(const Environment& env) {
    return cardFrameHeight(env);
}

}  // namespace vq
