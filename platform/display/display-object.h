#pragma once
// The base of every node of the display tree.
//
// Position (x, y) is where the object's anchor point sits in its parent's coordinates.
// The anchor is a fraction of the object's own size (0.5, 0.5 = its centre; 0, 0 = its
// top-left). Groups have no anchor: a group's origin is at (x, y) and its children sit at
// their own coordinates. Scale, then rotation (degrees, clockwise), then position.
//
// Objects are owned by their parent group; factories return raw non-owning pointers.
// removeSelf() detaches at once (listeners, transitions and touch focus let go, WeakRefs
// turn null) and frees the object at the next frame, so an object may remove itself from
// inside its own listener. A pointer must not be used after removal; hold a WeakRef.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/accessible.h"
#include "platform/display/geometry.h"
#include "platform/display/weak-ref.h"
#include "platform/touch/touch-event.h"

namespace plat {

class Display;
class Group;

enum class Kind { Group, Container, Rect, Circle, Line, Polygon, Image, Text };
const char* toString(Kind kind);  // "group", "container", "rect" ...

// The numeric properties transitions can animate.
enum class Property { X, Y, Width, Height, XScale, YScale, Alpha, Rotation };

class DisplayObject {
public:
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }
    std::uint64_t id() const { return id_; }  // unique within the Display, for debugging
    std::string name;                         // optional, shown in tree dumps and logs
    Display& display() const { return *display_; }
    Group* parent() const { return parent_; }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    void setAnchor(double ax, double ay);
    void setAnchorX(double v) { setAnchor(v, anchorY_); }
    void setAnchorY(double v) { setAnchor(anchorX_, v); }
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    void setXScale(double v);
    void setYScale(double v);
    void setScale(double xs, double ys);
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);  // clamped to 0..1
    bool isVisible() const { return visible_; }
    void setVisible(bool v);
    // An invisible or fully transparent object takes touches only when hit-testable.
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool v);

    // Own size before scaling. Groups report their children's extent and ignore setters.
    virtual double width() const { return width_; }
    virtual double height() const { return height_; }
    virtual void setWidth(double w);
    virtual void setHeight(double h);
    void setSize(double w, double h);

    double get(Property p) const;
    void set(Property p, double v);

    // Own coordinates to the parent's, and to content units.
    Transform localTransform() const;
    Transform contentTransform() const;
    Point contentToLocal(Point p) const;
    // The object's geometry in its own coordinates (anchor applied); groups: their children.
    virtual Bounds localBounds() const;
    // Axis-aligned on-screen bounds in content units (a point for an empty group).
    Bounds contentBounds() const;
    // Whether a point in own coordinates lies on the object's own geometry.
    virtual bool hitsLocal(Point p) const { return localBounds().contains(p); }

    // Drawing order among siblings.
    void toFront();
    void toBack();
    // Detach and free later; harmless on an object already removed.
    void removeSelf();
    bool isRemoved() const { return removed_; }
    // True while this object is in the stage's tree (so it can be drawn).
    bool isOnStage() const;
    // On stage, and it and every ancestor visible and not fully transparent.
    bool canBeSeen() const;
    // Can be seen and lies at least partly on the screen.
    bool showsOnScreen() const;
    // For the renderer: this object was drawn (or its group visited) in the current
    // drawn frame of its display.
    void noteDrawn() const;
    bool wasDrawn() const;

    // Bumped when what a cached raster depends on changes (text, font, size, colours,
    // image file). Moves, scale, rotation and alpha do not bump it.
    std::uint64_t contentVersion() const { return contentVersion_; }

    // Touch listener; return true to stop the event here.
    std::function<bool(const TouchEvent&)> onTouch;
    // Tap listener (a touch that ended near where it began); return true to stop it.
    std::function<bool(const TapEvent&)> onTap;

    std::shared_ptr<const LifeToken> lifeToken() const { return life_; }

    // What it means to assistive technology and the keyboard; null for decoration.
    const Accessible* accessible() const { return access_.get(); }
    Accessible& access();  // made on first use

protected:
    DisplayObject(Display& display, Kind kind);
    // Something that shows changed: the next frame must draw it if it was drawn or can
    // be seen now.
    void changed();
    // The same, whether or not it can be seen.
    void markChanged();
    // Something a raster depends on changed.
    void contentChanged();
    // Stores v when it is finite and differs; says whether it did. Non-finite values
    // would poison every transform, so they are dropped.
    static bool assign(double& field, double v);

    double width_ = 0, height_ = 0;

private:
    friend class Group;
    friend class Display;
    void detachTree();  // marks this subtree removed and tells the listeners

    Display* display_;
    Kind kind_;
    std::uint64_t id_;
    Group* parent_ = nullptr;
    double x_ = 0, y_ = 0;
    double anchorX_ = 0.5, anchorY_ = 0.5;
    double xScale_ = 1, yScale_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool hitTestable_ = false;
    bool removed_ = false;
    std::uint64_t contentVersion_ = 1;
    mutable std::uint64_t drawnIn_ = 0;
    std::shared_ptr<LifeToken> life_;
    std::unique_ptr<Accessible> access_;
};

}  // namespace plat
