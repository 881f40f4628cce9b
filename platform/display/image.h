#pragma once
#include <string>

#include "platform/display/directory.h"
#include "platform/display/display_object.h"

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

private:
    std::string file_;
    Directory dir_;
    std::string resolved_;
};

}  // namespace plat
