#pragma once
#include <string>

#include "platform/display/color.h"
#include "platform/display/directory.h"
#include "platform/display/display-object.h"

namespace plat {

// A picture file drawn at width x height. The "@2x"/"@3x" variant is chosen by the
// content scale; a missing file gives an object of the asked size that draws nothing.
class Image : public DisplayObject {
public:
    Image(Display& display, const std::string& file, Directory dir, double w, double h);

    const std::string& file() const { return file_; }
    Directory directory() const { return dir_; }
    // The variant to draw, e.g. "images/a@2x.png"; empty when no variant exists.
    const std::string& resolvedFile() const { return resolved_; }
    bool exists() const { return !resolved_.empty(); }
    // Point at another file (re-resolves; the size is kept).
    void setFile(const std::string& file, Directory dir);

    // A tint multiplies every pixel's colour and opacity; white leaves the picture as it is.
    void setFillColor(const Color& tint);
    const Color& fillColor() const { return tint_; }
    bool isTinted() const { return tint_ != Color{1, 1, 1, 1}; }

private:
    Color tint_{1, 1, 1, 1};
    std::string file_;
    Directory dir_;
    std::string resolved_;
};

}  // namespace plat
