#pragma once
// newGrid: remote pictures in cells of one size, made one by one (300 ms, then one every
// 100 ms), in rows when a grid width is given.
#include <functional>
#include <optional>
#include <vector>

#include "content/remote-image.h"
#include "platform/display/container.h"
#include "platform/display/group.h"

namespace vq {

struct Environment;

struct GridEvent {
    plat::DisplayObject* target = nullptr;
    int index = 0;  // the cell's position from 1 (cell taps)
};

struct GridOptions {
    plat::Group* parent = nullptr;
    double objectWidth = 0, objectHeight = 0;
    std::optional<double> gridWidth;  // no wrapping when absent
    double spacing = 1;
    std::optional<double> spacingVertical, spacingHorizontal;
    std::vector<RemoteImage> imagesURLs;
    std::function<void(const GridEvent&)> onRelease, onRender, onFinish;
};

class Grid : public plat::Group {
public:
    // Cells still pending when the grid is removed are skipped, not made.
    Grid(plat::Display& display, Environment& env, GridOptions options);

    struct Cell {
        plat::Container* cell = nullptr;
        int index = 0;
        plat::DisplayObject* img = nullptr;
    };
    const std::vector<Cell>& cells() const { return cells_; }

private:
    void makeCell(int index);

    Environment& env_;
    GridOptions options_;
    std::vector<Cell> cells_;
};

Grid* newGrid(Environment& env, GridOptions options);

}  // namespace vq
