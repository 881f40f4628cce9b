/*
 * Two switches over AccessRole: one gives each role its readable name, the other picks the roles
 * that count as controls.
 */
#include "platform/display/accessible.h"

namespace plat {

const char* toString(AccessRole role) {
    switch (role) {
        case AccessRole::None:
            return "none";
        case AccessRole::Button:
            return "button";
        case AccessRole::CheckBox:
            return "check box";
        case AccessRole::ToggleButton:
            return "toggle button";
        case AccessRole::PageTabList:
            return "page tab list";
        case AccessRole::PageTab:
            return "page tab";
        case AccessRole::StaticText:
            return "text";
        case AccessRole::Image:
            return "image";
        case AccessRole::List:
            return "list";
        case AccessRole::ListItem:
            return "list item";
        case AccessRole::ProgressBar:
            return "progress bar";
        case AccessRole::Dialog:
            return "dialog";
        case AccessRole::Menu:
            return "menu";
        case AccessRole::MenuItem:
            return "menu item";
    }
    // Reached only by a value outside the enumerators; with no default above, compilers can warn
    // when a new role lacks a name.
    return "?";
}

bool isPressable(AccessRole role) {
    switch (role) {
        case AccessRole::Button:
        case AccessRole::CheckBox:
        case AccessRole::ToggleButton:
        case AccessRole::PageTab:
        case AccessRole::MenuItem:
            return true;
        // A new role is not pressable until it is listed above. ListItem lands here too: its role
        // alone does not tell, since Accessible::tappable marks the cards that open.
        default:
            return false;
    }
}

}  // namespace plat
