#pragma once
// Modal panels over whatever screen is current: a dark veil that swallows every touch
// and a panel that slides up from the bottom, either a song's lyric or a column of
// labelled buttons above "CANCELAR". One panel at a time; while it is shown the back
// key closes it instead of leaving the screen.
#include <functional>
#include <string>
#include <vector>

#include "platform/display/weak-ref.h"

namespace plat {
class DisplayObject;
class Group;
class Rect;
}  // namespace plat

namespace vq {

struct Context;
struct Lyric;

// The chosen button of a "buttons" panel: its position from 1, or 0 for "CANCELAR".
struct PopupChoice {
    int id = 0;
    std::string label;
};

class Popups {
public:
    static constexpr double kSlideMs = 600;
    static constexpr double kVeilAlpha = 0.5;
    static constexpr const char* kCancelLabel = "CANCELAR";

    explicit Popups(Context& ctx);
    ~Popups();
    Popups(const Popups&) = delete;
    Popups& operator=(const Popups&) = delete;

    // "lyric": the title and author in an amber header with "X", the lyric below, all
    // scrolling together. Ignored while a panel is shown.
    void show(const Lyric& lyric);
    // "buttons": onChoice runs before the panel starts to close. Ignored while a panel
    // is shown.
    void show(const std::vector<std::string>& labels,
              std::function<void(const PopupChoice&)> onChoice);
    // Closes the current panel; the module forgets it at once, so a new one may come up
    // while the old one still slides out. The back action it stood in for is the back
    // key's again. A go-to to another screen closes the panel too.
    void hide();

    bool isShown() const { return current_.get() != nullptr; }
    // The panel being shown (the lyric's scroll view or the button column), for tests.
    plat::DisplayObject* panel() const { return current_.get(); }

private:
    plat::Group& begin();
    void slideIn(plat::DisplayObject* panel, double toY);
    // Hides when panel is still the current one (not one already sliding out).
    void closeFrom(plat::DisplayObject* panel);
    // restoreBack: the back action under the panel comes back (not when the screen goes).
    void close(bool restoreBack);

    Context& ctx;
    plat::WeakRef<plat::DisplayObject> current_;
    plat::WeakRef<plat::Rect> background_;  // the veil of the current panel
    std::function<void()> backUnder_;       // the back action the shown panel stands in for
};

}  // namespace vq
