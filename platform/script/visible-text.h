#pragma once
// Finding texts, and controls by their name, as a person looking at the screen finds them.
//
// A text is shown when it and every group above it are visible and not fully
// transparent. It is visible when, besides, its centre lies on the device screen, no
// container clips it away there, and nothing in front of it that takes touches covers
// it: a modal veil, an overlay, the side menu's panel or the area beside it that closes
// the menu (objects of another scene, overlay or top layer, or anything spanning the
// whole screen). A control's own hit area in front of its label does not hide it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

class Display;
class DisplayObject;
class Group;
class Text;
class Touch;

// Which texts a step means: exactly `text` (or containing it), the index-th of them in
// reading order (1 is the first).
struct TextQuery {
    std::string text;
    bool contains = false;
    int index = 1;

    bool matches(const std::string& candidate) const;
};

// Shown texts under root that `want` accepts, in drawing order (front-most last).
std::vector<Text*> shownTexts(const Group& root, const std::function<bool(const Text&)>& want);

bool isVisible(const DisplayObject& obj, const Touch& touch);

// Visible texts matching the query (its index aside), in reading order: top to bottom,
// left to right along a line.
std::vector<Text*> findVisibleTexts(Display& display, const Touch& touch, const TextQuery& query);
// The query's index-th visible match, or nullptr.
Text* findVisibleText(Display& display, const Touch& touch, const TextQuery& query);

// Visible objects whose name is exactly `name`, in reading order.
std::vector<DisplayObject*> findVisibleNamed(Display& display, const Touch& touch,
                                             const std::string& name);
// How many objects of that name are on the stage at all, shown or not (for messages).
int countNamed(const Group& root, const std::string& name);

// What the screen shows, as a number: it changes when anything shown on screen moves,
// fades or changes its content, and stays the same while the screen is at rest.
std::uint64_t screenSignature(Display& display);

}  // namespace plat
