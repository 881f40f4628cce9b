#pragma once
// A node that owns children and draws them in insertion order (last on top).
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/directory.h"
#include "platform/display/display-object.h"
#include "platform/display/text-options.h"

namespace plat {

class Container;
class Rect;
class Circle;
class Line;
class Polygon;
class Image;
class Text;

class Group : public DisplayObject {
public:
    explicit Group(Display& display);

    std::size_t numChildren() const { return children_.size(); }
    DisplayObject* child(std::size_t i) const;  // nullptr when out of range
    const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }

    // Moves obj here from wherever it is, on top (or at index, clamped). Refuses a
    // removed object or an ancestor of this group (logged, returns nullptr).
    DisplayObject* insert(DisplayObject* obj);
    DisplayObject* insert(std::size_t index, DisplayObject* obj);
    // Takes ownership of a new object built for this display.
    template <class T>
    T* adopt(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        adoptObject(std::move(obj));
        return raw;
    }
    // Builds T(display(), args...) on top of this group; for widgets derived from
    // DisplayObject kinds.
    template <class T, class... Args>
    T* add(Args&&... args) {
        return adopt(std::make_unique<T>(display(), std::forward<Args>(args)...));
    }

    Group* newGroup();
    // A clipping group of w x h around its anchor point, at (0, 0).
    Container* newContainer(double w, double h);
    Rect* newRect(double x, double y, double w, double h);
    Rect* newRoundedRect(double x, double y, double w, double h, double cornerRadius);
    Circle* newCircle(double x, double y, double radius);
    // A line from (x1, y1) to (x2, y2); the line's position is its first point.
    Line* newLine(double x1, double y1, double x2, double y2);
    // vertices in any frame; the polygon is centred on their bounding box, placed at (x, y).
    Polygon* newPolygon(double x, double y, const std::vector<Point>& vertices);
    // At the picture's natural size (pixels of the chosen variant / its factor).
    Image* newImage(const std::string& file, Directory dir = Directory::Resource);
    Image* newImageRect(const std::string& file, Directory dir, double w, double h);
    Image* newImageRect(const std::string& file, double w, double h) {
        return newImageRect(file, Directory::Resource, w, h);
    }
    Text* newText(const TextOptions& options);

    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    void setWidth(double) override {}
    void setHeight(double) override {}
    Bounds localBounds() const override;
    bool hitsLocal(Point) const override { return false; }  // hit through its children

protected:
    Group(Display& display, Kind kind);

private:
    friend class DisplayObject;
    // Bounds are cached: the renderer culls whole subtrees by them every frame.
    void invalidateBounds();
    void adoptObject(std::unique_ptr<DisplayObject> obj);
    std::unique_ptr<DisplayObject> release(DisplayObject* obj);
    void place(std::unique_ptr<DisplayObject> obj, std::size_t index);

    std::vector<std::unique_ptr<DisplayObject>> children_;
    mutable Bounds bounds_;
    mutable bool boundsValid_ = false;
};

}  // namespace plat
