/*
 * Holds the tree of displayed objects, picks image files to suit the content scale and passes news
 * of removed objects and undrawable files to listeners. A removed object is not freed on the spot:
 * bury keeps it until the frame listener calls flushRemoved, so code still running on it does not
 * lose it midway. That listener is registered on request, so bury and markChanged each ask for a
 * frame.
 */
#include "platform/display/display.h"

#include <cmath>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// "images/a.png" + "@2x" -> "images/a@2x.png"; the suffix goes before the extension of
// the last path segment.
std::string withSuffix(const std::string& file, const char* suffix) {
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    // A dot in a folder name is not an extension: "a.b/c" becomes "a.b/c@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return file + suffix;
    return file.substr(0, dot) + suffix + file.substr(dot);
}

}  // namespace

Display::Display(Runtime& runtime, const FontEngine& fonts, const ImageSource& images,
                 double contentWidth, double contentHeight, double contentScale)
    : runtime_(runtime),
      fonts_(fonts),
      images_(images),
      contentWidth_(contentWidth),
      contentHeight_(contentHeight),
      contentScale_(contentScale) {
    stage_ = std::make_unique<Group>(*this);
    stage_->name = "stage";
    // The first child of the stage, so whatever is added to the stage later lies above the scenes.
    sceneLayer_ = stage_->newGroup();
    sceneLayer_->name = "scenes";
    frameListener_ = runtime_.addFrameListener([this](const FrameEvent&) { flushRemoved(); },
                                               Runtime::FrameDemand::OnRequest);
}

Display::~Display() {
    // The callback captures this, so it goes before anything it would touch.
    runtime_.removeFrameListener(frameListener_);
    // Listeners belong to parts that may already be gone; the tree just goes.
    removalListeners_.clear();
    // Objects are freed here rather than with the members, while the display they refer to is
    // still whole.
    removed_.clear();
    stage_.reset();
}

void Display::markChanged() {
    changed_ = true;
    runtime_.requestFrame();
}

void Display::setContentSize(double w, double h, double scale) {
    contentWidth_ = w;
    contentHeight_ = h;
    contentScale_ = scale;
    markChanged();
}

std::string Display::resolveImage(Directory dir, const std::string& file, double* factor) const {
    struct Variant {
        const char* suffix;
        double factor;
        double minScale;
    };
    static constexpr Variant kVariants[] = {{"@3x", 3, 2.5}, {"@2x", 2, 1.5}, {"", 1, 0}};
    for (const Variant& v : kVariants) {
        // At scale 2 the search skips "@3x", which needs 2.5, and tries "@2x" and then the plain
        // file; at 1.2 only the plain file is tried.
        if (contentScale_ < v.minScale) continue;
        std::string name = withSuffix(file, v.suffix);
        if (!*v.suffix) name = file;
        if (images_.probe(dir, name)) {
            if (factor) *factor = v.factor;
            return name;
        }
    }
    // With no file found the name is empty and the factor is 1.
    if (factor) *factor = 1;
    return {};
}

Display::RemovalListenerId Display::addRemovalListener(std::function<void(DisplayObject&)> fn) {
    // Both kinds of listener draw from one counter, so an id is never shared between them.
    const RemovalListenerId id = nextListenerId_++;
    removalListeners_.emplace(id, std::move(fn));
    return id;
}

void Display::removeRemovalListener(RemovalListenerId id) {
    removalListeners_.erase(id);
}

Display::UndrawableListenerId Display::addUndrawableListener(UndrawableListener fn) {
    const UndrawableListenerId id = nextListenerId_++;
    undrawableListeners_.emplace(id, std::move(fn));
    return id;
}

void Display::removeUndrawableListener(UndrawableListenerId id) {
    undrawableListeners_.erase(id);
}

void Display::noteUndrawable(Directory dir, const std::string& file) const {
    // A copy: a listener may add or remove listeners.
    const auto listeners = undrawableListeners_;
    for (const auto& [id, fn] : listeners) fn(dir, file);
}

void Display::objectRemoved(DisplayObject& obj) {
    // Walks the live map, unlike noteUndrawable, so a listener must not unregister itself during
    // the call.
    for (auto& [id, fn] : removalListeners_) fn(obj);
}

void Display::bury(std::unique_ptr<DisplayObject> obj) {
    if (obj) removed_.push_back(std::move(obj));
    // Frees it on the next frame; what the screen loses was marked by its parent.
    runtime_.requestFrame();
}

void Display::flushRemoved() {
    // Destructors of widgets may remove more objects; loop until quiet.
    while (!removed_.empty()) {
        // Moved out first, so that objects buried by these destructors land in removed_ and not in
        // the vector being emptied; the loop then takes them as the next batch.
        auto batch = std::move(removed_);
        removed_.clear();
        batch.clear();
    }
}

}  // namespace plat
