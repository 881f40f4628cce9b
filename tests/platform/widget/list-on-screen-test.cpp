#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "platform/display/rect.h"
#include "platform/qt/backend.h"
#include "platform/widget/table-view.h"
#include "tests/harness/harness.h"

namespace plat {
namespace {

// A long list on the real renderer: rows keep inside the view's box while it scrolls.
TEST(ListOnScreen, RowsAreDrawnOnlyInsideTheViewWhileScrolling) {
    test::Harness h("iphone");
    TableViewOptions o;
    o.view.top = 100;
    o.view.height = 300;
    o.view.hideBackground = true;
    o.view.hideScrollBar = true;
    int renders = 0;
    o.onRowRender = [&](const RowRenderEvent& e) {
        ++renders;
        Rect* r = e.row->view()->newRect(0, 0, e.row->width, e.row->height - 2);
        r->setAnchor(0, 0);
        r->setFillColor(1, 0, 0);
    };
    TableView* table = h.display().stage().add<TableView>(h.platform(), o);
    for (int i = 0; i < 500; ++i) {
        RowOptions r;
        r.rowHeight = 60;
        table->insertRow(r);
    }
    h.advance(50);
    h.drag({160, 380}, {160, 120}, 150);  // a flick
    h.advance(200);                       // mid-glide
    h.backend().renderFrame(true);
    auto red = [&](double unitsY) {
        const unsigned px = h.backend().pixel(320, static_cast<int>(unitsY * 2));
        return ((px >> 16) & 0xff) > 200 && ((px >> 8) & 0xff) < 50;
    };
    EXPECT_LT(table->getContentPosition().y, -300);
    EXPECT_TRUE(red(250) || red(220));  // inside: rows
    EXPECT_FALSE(red(90));              // above the view
    EXPECT_FALSE(red(410));             // below it
    h.advance(5000);
    EXPECT_LT(renders, 100);  // only the rows that came near the view were made
}

}  // namespace
}  // namespace plat
