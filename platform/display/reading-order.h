#pragma once
// Reading order: lines top to bottom (an item whose centre lies within a line's first
// item joins it), then left to right.
#include <algorithm>
#include <vector>

#include "platform/display/geometry.h"

namespace plat {

// boundsOf(item) gives an item's bounds in content units.
template <class T, class BoundsOf>
void sortInReadingOrder(std::vector<T>& items, BoundsOf boundsOf) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return boundsOf(a).yMin < boundsOf(b).yMin; });
    for (auto line = items.begin(); line != items.end();) {
        const Bounds first = boundsOf(*line);
        auto end = std::find_if(line, items.end(), [&](const T& t) {
            const Bounds b = boundsOf(t);
            const double y = (b.yMin + b.yMax) / 2;
            return y < first.yMin || y > first.yMax;
        });
        if (end == line) ++end;
        std::stable_sort(
            line, end, [&](const T& a, const T& b) { return boundsOf(a).xMin < boundsOf(b).xMin; });
        line = end;
    }
}

}  // namespace plat
