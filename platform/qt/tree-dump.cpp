/*
 * Walks the display tree depth first and turns it into nested JSON, with the scene names and
 * content size beside it. Whether the ancestors are shown is passed down the recursion, so a
 * node's shown value depends on its whole chain of parents.
 */
#include "platform/qt/tree-dump.h"

#include "platform/display/display.h"
#include "platform/scene/scene-manager.h"

namespace plat::qt {

namespace {

nlohmann::json dumpObject(const DisplayObject& obj, bool ancestorsShown) {
    nlohmann::json j;
    j["kind"] = toString(obj.kind());
    if (!obj.name.empty()) j["name"] = obj.name;
    // The casts here and below rest on kind() matching the object's real class.
    if (obj.kind() == Kind::Text) j["text"] = static_cast<const Text&>(obj).text();
    if (obj.kind() == Kind::Image) j["file"] = static_cast<const Image&>(obj).file();
    const Bounds b = obj.contentBounds();
    j["bounds"] = {{"x", b.empty() ? 0 : b.xMin},
                   {"y", b.empty() ? 0 : b.yMin},
                   {"width", b.width()},
                   {"height", b.height()}};
    j["alpha"] = obj.alpha();
    j["visible"] = obj.isVisible();
    // A child with alpha 1 in a group with alpha 0 can still be visible but gets shown = false.
    const bool shown = ancestorsShown && obj.isVisible() && obj.alpha() > 0;
    j["shown"] = shown;
    // Leaves get no children key; an empty group gets an empty array.
    if (obj.kind() == Kind::Group || obj.kind() == Kind::Container) {
        auto& children = j["children"] = nlohmann::json::array();
        for (const auto& child : static_cast<const Group&>(obj).children())
            children.push_back(dumpObject(*child, shown));
    }
    return j;
}

}  // namespace

nlohmann::json dumpTree(Display& display, const SceneManager* scenes) {
    nlohmann::json j;
    // Without a scene manager the keys stay and the names are empty strings.
    j["scene"] = {{"current", scenes ? scenes->currentName() : ""},
                  {"previous", scenes ? scenes->previousName() : ""},
                  {"overlay", scenes ? scenes->overlayName() : ""}};
    j["content"] = {{"width", display.contentWidth()},
                    {"height", display.contentHeight()},
                    {"scale", display.contentScale()}};
    j["root"] = dumpObject(display.stage(), true);
    return j;
}

}  // namespace plat::qt
