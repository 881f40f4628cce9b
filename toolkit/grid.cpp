/*
 * Starts one timer per picture record and, as each fires, appends a cell whose place is worked out
 * from the cell before it. The layout therefore relies on the timers firing in index order, which
 * their growing delays provide. makeCell takes the next position from the last entry of cells_ and
 * the left column from the first, so entries must stay in the order they were made.
 */
#include "toolkit/grid.h"

#include <algorithm>

#include "platform/display/display.h"
#include "platform/runtime/runtime.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"
#include "toolkit/placement.h"

namespace vq {

Grid::Grid(plat::Display& display, Environment& env, GridOptions options)
    : plat::Group(display), env_(env), options_(std::move(options)) {
    // The timers are not cancelled when the grid goes, so each holds a weak reference and does
    // nothing once the grid is gone.
    plat::WeakRef<Grid> weak(this);
    for (int i = 1; i <= static_cast<int>(options_.imagesURLs.size()); ++i) {
        env_.platform.runtime->timerPerformWithDelay(300 + 100.0 * i,
                                                     [weak, i](const plat::TimerEvent&) {
                                                         if (Grid* grid = weak.get())
                                                             grid->makeCell(i);
                                                     });
    }
}

void Grid::makeCell(int index) {
    const GridOptions& o = options_;
    double sh = o.spacingHorizontal.value_or(o.spacing);
    double sv = o.spacingVertical.value_or(o.spacing);
    double x = o.objectWidth / 2, y = o.objectHeight / 2;
    if (!cells_.empty()) {
        const plat::Container* previous = cells_.back().cell;
        x = previous->x() + sh + o.objectWidth;
        y = previous->y();
        // Wraps when the new cell's right edge would pass the grid width. With cells 100 wide,
        // spacing 1 and a width of 250, centres fall at 50 and 151; the third would be at 252 and
        // end at 302, so it goes back to 50, one row down.
        if (o.gridWidth && x + o.objectWidth / 2 > *o.gridWidth) {
            x = cells_.front().cell->x();
            y = previous->y() + sv + o.objectHeight;
        }
    }
    plat::Container* cell = newContainer(o.objectWidth, o.objectHeight);
    cell->setPosition(x, y);
    const RemoteImage& record = o.imagesURLs[static_cast<std::size_t>(index - 1)];
    plat::DisplayObject* img = loadImageFromInternet(env_, cell, record);
    double iw = record.width.value_or(40), ih = record.height.value_or(40);
    // The larger ratio makes the picture cover the cell on both axes: 200 by 100 in a 100 by 100
    // cell gives max(0.5, 1) = 1. A record without a size counts as 40 by 40.
    double s = std::max(o.objectWidth / iw, o.objectHeight / ih);
    img->setScale(s, s);
    cells_.push_back({cell, index, img});
    if (o.onRelease) {
        // The handler, cell and index are captured by value, so a tap does not go through the
        // grid.
        auto onRelease = o.onRelease;
        cell->onTap = [onRelease, cell, index](const plat::TapEvent&) {
            onRelease({cell, index});
            return true;
        };
    }
    if (o.onRender) {
        o.onRender({this, index});
    } else if (index == static_cast<int>(o.imagesURLs.size()) && o.onFinish) {
        o.onFinish({this, index});
    }
}

Grid* newGrid(Environment& env, GridOptions options) {
    return inParent(env, options.parent).add<Grid>(env, std::move(options));
}

}  // namespace vq
