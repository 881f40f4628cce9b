#pragma once
// Where a control stands: x (centre), else left, else right; y (centre), else top, else
// bottom. Every control of the toolkit places itself with it.
#include <optional>

namespace plat {
class DisplayObject;
class Group;
}  // namespace plat

namespace vq {

struct Environment;

struct Placement {
    std::optional<double> x, left, right, y, top, bottom;

    // The centre for a box of that width and height; 0 on an axis with no key.
    double centreX(double width) const;
    double centreY(double height) const;
    // Moves obj's position (its centre) there, leaving an axis without a key alone.
    void apply(plat::DisplayObject& obj, double width, double height) const;
};

struct Padding {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// Where a control is made: its `parent` option, else the stage. A control is built inside
// its parent (not moved there afterwards): an object not yet owned cannot be inserted.
plat::Group& inParent(Environment& env, plat::Group* parent);

}  // namespace vq
