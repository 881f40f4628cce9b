#pragma once
// The side menu: a panel that slides in from the left over every screen, with the
// sections, the featured album and its buy buttons, and the outside links. Built once
// per boot and kept in MENU.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/group.h"
#include "platform/display/weak-ref.h"
#include "support/lifetime.h"

namespace plat {
class Image;
class Rect;
class Text;
}  // namespace plat

namespace vq {

struct Context;

class Menu {
public:
    static constexpr double kPanelWidth = 296;
    static constexpr double kOpenTime = 600, kCloseTime = 400;

    // Builds the menu closed, left of the screen, above every scene.
    explicit Menu(Context& ctx);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void show();
    void hide();
    // Only the end positions count: a menu still sliding is neither open nor closed.
    bool isOpen() const;
    bool isClosed() const;

    // Compared in lower case; an empty label, or one naming no row, only clears.
    void highlightMenuWithLabel(std::string_view label = {});
    std::string highlightedLabel() const;  // lower case; empty when none
    // Below 1 hides the row's badge; above 1 also writes the count, at most 99.
    void showNotification(std::string_view label, int count);

    // The menu group, as wide as the screen; null once the display let it go.
    plat::Group* menu() const { return group_.get(); }
    // An object of the current screen that opening moves aside (a web view).
    plat::WeakRef<plat::DisplayObject> objToTranslate;

private:
    struct Row {
        std::string label;
        std::string scene;  // the scene it opens, or empty
        bool isLink = false;
        std::string url;  // the address a link row opens (its setting; may be empty)
        plat::WeakRef<plat::Rect> background;
        plat::WeakRef<plat::DisplayObject> control;  // what a screen reader reads and presses
        plat::WeakRef<plat::Image> icon;
        plat::WeakRef<plat::Text> text;
        plat::WeakRef<plat::Group> badge;
        plat::WeakRef<plat::Text> badgeCount;
    };

    double width() const;  // the menu group's: the whole screen
    void build();
    double buildHeader(plat::Group& panel, double top);
    double buildAlbum(plat::Group& panel, double top);
    void buildList(plat::Group& panel, double top);
    Row& addRow(plat::Group& list, double y, std::string label, const std::string& iconKey);
    void registerRow(Row& row);
    void tapRow(Row& row);
    // Closes from wherever the menu stands.
    void slideClosed(plat::Group& menu);
    void setHighlight(Row& row, bool on);
    void buyDigital();
    void buyDisc();

    Context& ctx;
    plat::WeakRef<plat::Group> group_;
    std::vector<std::unique_ptr<Row>> rows_;
    std::map<std::string, Row*, std::less<>> byLabel_;  // lower-case labels
    Row* highlighted_ = nullptr;
    // The object opening moved aside and where it stood, until the menu has closed.
    struct Translated {
        plat::WeakRef<plat::DisplayObject> object;
        double fromX = 0;
    };
    Translated translated_;
    bool closing_ = true;  // closed, or on its way there
    Lifetime lifetime_;
};

}  // namespace vq
