#pragma once
#include <vector>

#include "platform/display/shape.h"

namespace plat {

// A closed filled outline. Vertices are kept relative to their bounding box's centre.
class Polygon : public Shape {
public:
    Polygon(Display& display, const std::vector<Point>& vertices);

    const std::vector<Point>& vertices() const { return vertices_; }
    void setWidth(double) override {}
    void setHeight(double) override {}
    // Vertices in own coordinates (the anchor moves them like any box).
    std::vector<Point> localVertices() const;
    bool hitsLocal(Point p) const override;

private:
    std::vector<Point> vertices_;
};

}  // namespace plat
