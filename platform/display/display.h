#pragma once
// The root of the display tree and what the renderer needs to know about it.
//
// stage() is the whole tree, drawn in order. Its first child is sceneLayer(), the group
// that holds the scene views (the scene manager's stage); anything inserted into the
// stage afterwards lies above every scene (side menu, status-bar strip, a bar that must
// stay put while scenes slide).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/circle.h"
#include "platform/display/container.h"
#include "platform/display/directory.h"
#include "platform/display/display-object.h"
#include "platform/display/font-engine.h"
#include "platform/display/group.h"
#include "platform/display/image-source.h"
#include "platform/display/image.h"
#include "platform/display/line.h"
#include "platform/display/polygon.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"

namespace plat {

class Runtime;

class Display {
public:
    // Content size in units (a 320 x 568 design) and content scale (device pixels per unit).
    Display(Runtime& runtime, const FontEngine& fonts, const ImageSource& images,
            double contentWidth = 320, double contentHeight = 568, double contentScale = 2);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Group& stage() { return *stage_; }
    Group& sceneLayer() { return *sceneLayer_; }

    double contentWidth() const { return contentWidth_; }
    double contentHeight() const { return contentHeight_; }
    double contentScale() const { return contentScale_; }
    void setContentSize(double w, double h, double scale);

    const FontEngine& fonts() const { return fonts_; }
    const ImageSource& images() const { return images_; }

    // The variant of `file` to load for the content scale: "@3x" from 2.5, "@2x" from 1.5,
    // falling back to smaller variants and the plain file; empty when none exists.
    // factor (optional) receives 3, 2 or 1 for the chosen file.
    std::string resolveImage(Directory dir, const std::string& file,
                             double* factor = nullptr) const;

    // Something that can be seen changed since clearChanges(); the renderer draws only
    // then, and a frame is asked for. Changes to objects that were not drawn and cannot
    // be seen now (hidden, transparent, off screen, in a hidden scene) mark nothing.
    bool hasChanges() const { return changed_; }
    void clearChanges() { changed_ = false; }
    void markChanged();

    // The renderer counts the frames it draws and notes every object it drew in one
    // (DisplayObject::noteDrawn), so a change knows whether it was on screen.
    std::uint64_t beginDrawnFrame() { return ++drawnFrame_; }
    std::uint64_t drawnFrame() const { return drawnFrame_; }

    // Called for every object of a removed subtree, before it is freed.
    using RemovalListenerId = std::uint64_t;
    RemovalListenerId addRemovalListener(std::function<void(DisplayObject&)> fn);
    void removeRemovalListener(RemovalListenerId id);

    // A picture file that probed as whole but could not be decoded (a corrupt body). The
    // renderer tells the listeners on the UI thread, once for each raster it could not make.
    using UndrawableListenerId = std::uint64_t;
    using UndrawableListener = std::function<void(Directory dir, const std::string& file)>;
    UndrawableListenerId addUndrawableListener(UndrawableListener fn);
    void removeUndrawableListener(UndrawableListenerId id);
    void noteUndrawable(Directory dir, const std::string& file) const;

    // Frees removed objects now (also done on every frame).
    void flushRemoved();

private:
    friend class DisplayObject;
    std::uint64_t nextObjectId() { return nextObjectId_++; }
    void objectRemoved(DisplayObject& obj);
    void bury(std::unique_ptr<DisplayObject> obj);

    Runtime& runtime_;
    const FontEngine& fonts_;
    const ImageSource& images_;
    double contentWidth_, contentHeight_, contentScale_;
    bool changed_ = true;
    std::uint64_t drawnFrame_ = 0;
    std::uint64_t nextObjectId_ = 1;
    std::uint64_t nextListenerId_ = 1;
    std::map<RemovalListenerId, std::function<void(DisplayObject&)>> removalListeners_;
    std::map<UndrawableListenerId, UndrawableListener> undrawableListeners_;
    std::vector<std::unique_ptr<DisplayObject>> removed_;
    std::uint64_t frameListener_ = 0;
    std::unique_ptr<Group> stage_;
    Group* sceneLayer_ = nullptr;
};

}  // namespace plat
