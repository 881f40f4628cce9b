#pragma once
// What an object means to someone who cannot see it: the small plain description a screen
// reader, the keyboard and the mouse wheel read (platform/access/ walks it; the Qt backend
// maps it). Objects without one are decoration, or texts that speak for themselves.
#include <functional>
#include <string>

#include "platform/display/weak-ref.h"

namespace plat {

class DisplayObject;

enum class AccessRole {
    None,  // not an object of its own: its texts and described children still count
    Button,
    CheckBox,      // a switch
    ToggleButton,  // a button that stays on or off (repeat, shuffle)
    PageTabList,
    PageTab,
    StaticText,  // one name for every text inside (a title of one text object per word)
    Image,       // only with a name of its own: pictures without one are decoration
    List,
    ListItem,  // a card: named by its title, described by the rest of its texts
    ProgressBar,
    Dialog,
    Menu,
    MenuItem,
};
const char* toString(AccessRole role);  // "button", "check box" ...

struct Accessible {
    AccessRole role = AccessRole::None;
    // Empty: the texts inside (of `nameFrom`, when set), in reading order.
    std::string name;
    WeakRef<DisplayObject> nameFrom;
    // Empty: for a list item, its other texts.
    std::string description;
    bool checked = false;   // check boxes and toggle buttons
    bool selected = false;  // a tab, the highlighted menu row
    // Covers what lies below it while shown: only it is read (alerts, panels, the menu).
    bool modal = false;
    // A list item that a tap on it opens (the list hears the touch): it takes the focus.
    bool tappable = false;
    // Progress bars: the fraction done, and what it says as text ("0:12 de 0:30").
    double value = 0;
    std::string valueText;
    // The press action. Empty: a tap on the object's centre, as a finger gives it.
    std::function<void()> press;
    // Scrolls by (dx, dy) units (an infinite amount goes to that end); false when it
    // cannot move that way. Lists and the photo viewer have one.
    std::function<bool(double dx, double dy)> scroll;
};

// The roles a keyboard user can press: they take the focus ring.
bool isPressable(AccessRole role);

}  // namespace plat
