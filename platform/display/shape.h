#pragma once
// Common paint of rectangles, circles and polygons.
#include <optional>
#include <string>

#include "platform/display/color.h"
#include "platform/display/directory.h"
#include "platform/display/display-object.h"

namespace plat {

// A picture stretched over the shape's box, then scaled by scaleX/scaleY about its centre.
struct ImageFill {
    std::string file;
    Directory dir = Directory::Resource;
    double scaleX = 1, scaleY = 1;
};

class Shape : public DisplayObject {
public:
    const Color& fillColor() const { return fill_; }
    void setFillColor(Color c);
    void setFillColor(double r, double g, double b, double a = 1) { setFillColor({r, g, b, a}); }
    const std::optional<ImageFill>& fillImage() const { return fillImage_; }
    void setFillImage(const std::string& file, Directory dir = Directory::Resource);
    void setFillScale(double sx, double sy);
    void clearFillImage();
    // The fill picture's variant file for the content scale; empty when it is missing.
    const std::string& resolvedFillFile() const { return resolvedFill_; }

    const Color& strokeColor() const { return stroke_; }
    void setStrokeColor(Color c);
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double w);

protected:
    Shape(Display& display, Kind kind) : DisplayObject(display, kind) {}

private:
    Color fill_;
    std::optional<ImageFill> fillImage_;
    std::string resolvedFill_;
    Color stroke_;
    double strokeWidth_ = 0;
};

}  // namespace plat
