#pragma once
#include <any>
#include <map>
#include <string>

#include "platform/display/color.h"

namespace plat {

class Group;
class TableView;

struct RowColor {
    Color normal{1, 1, 1, 1};
    Color over{0.85, 0.85, 0.85, 1};
};

// What insertRow takes.
struct RowOptions {
    double rowHeight = 40;
    bool isCategory = false;  // a heading: drawn like a row, takes no row touches
    RowColor rowColor;
    std::map<std::string, std::any> params;
};

// One row of a table view. Its view exists only while the row is rendered.
class TableRow {
public:
    int index = 0;  // from 1
    double height = 0;
    double width = 0;
    double y = 0;  // top, in content coordinates
    bool isCategory = false;
    RowColor rowColor;
    std::map<std::string, std::any> params;
    TableView* table = nullptr;

    // The row's display group (its background is its first child); null while released.
    Group* view() const { return view_; }
    bool isRendered() const { return view_ != nullptr; }

    // A param of type T, or fallback when absent or of another type.
    template <class T>
    T param(const std::string& key, T fallback = {}) const {
        auto it = params.find(key);
        if (it == params.end()) return fallback;
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        return fallback;
    }

private:
    friend class TableView;
    Group* view_ = nullptr;
};

}  // namespace plat
