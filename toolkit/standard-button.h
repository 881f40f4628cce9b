#pragma once
// newButtonOLD: the platform's standard button, placed by the toolkit's position keys
// (its edges or its centre) instead of its own x and y.
#include "platform/widget/button-options.h"
#include "toolkit/placement.h"

namespace plat {
class Button;
class Group;
}  // namespace plat

namespace vq {

struct Environment;

// The platform's standard button, placed by its centre or its edges: x, else left +
// width / 2, else right - width / 2; y, else top + height / 2. The rest is the platform's.
struct ButtonOLDOptions {
    plat::Group* parent = nullptr;
    Placement position;  // bottom is not used
    plat::ButtonOptions button;
};

plat::Button* newButtonOLD(Environment& env, ButtonOLDOptions options);

}  // namespace vq
