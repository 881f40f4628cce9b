/*
 * Builds a platform without a screen for tests and lets them act as a user would: read what is
 * drawn, tap a label, step one frame. Both the reading and the tapping walk the display tree
 * through one pre-order traversal and filter it by visibility. Since that walk visits objects in
 * drawing order, the last match is the one in front. Each fixture works in its own temporary
 * folder, removed when the fixture goes.
 */
#include "native-fixture.h"

#include <unistd.h>
#include <atomic>

namespace plat::test {

namespace {

// A removed object hides its whole subtree from the walk. Hidden objects are still visited, so
// callers filter with drawn().
void collect(const DisplayObject& obj, const std::function<void(const DisplayObject&)>& fn) {
    if (obj.isRemoved()) {
        return;
    }
    fn(obj);
    if (obj.kind() == Kind::Group || obj.kind() == Kind::Container) {
        for (const auto& child : static_cast<const Group&>(obj).children()) {
            collect(*child, fn);
        }
    }
}

// Checks the ancestors too, because a visible child of a hidden group is not on screen.
bool drawn(const DisplayObject& obj) {
    for (const DisplayObject* o = &obj; o != nullptr; o = o->parent()) {
        if (!o->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

NativeFixture::NativeFixture() {
    // The process id separates test processes running side by side, the counter separates fixtures
    // within one process.
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("native-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    host.library = dir / "Pictures" / "App";
    // Ports copy this pointer when they are created, so it has to be set before the first web
    // view.
    host.images = &images;
}

NativeFixture::~NativeFixture() {
    std::filesystem::remove_all(dir);
}

std::vector<std::string> NativeFixture::texts() const {
    std::vector<std::string> out;
    collect(const_cast<Display&>(display).stage(), [&](const DisplayObject& o) {
        if (o.kind() == Kind::Text && drawn(o)) {
            out.push_back(static_cast<const Text&>(o).text());
        }
    });
    return out;
}

bool NativeFixture::shows(const std::string& text) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
}

bool NativeFixture::tapText(const std::string& text) {
    const Text* label = nullptr;
    collect(display.stage(), [&](const DisplayObject& o) {
        if (o.kind() == Kind::Text && drawn(o) && static_cast<const Text&>(o).text() == text) {
            // Overwritten on each match, so of two equal labels the later one is tapped.
            label = static_cast<const Text*>(&o);
        }
    });
    if (label == nullptr) {
        return false;
    }
    const Bounds b = label->contentBounds();
    // A label spanning 100 to 140 across and 20 to 40 down is tapped at (120, 30).
    const Point at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    // Later in the tree is in front: the last tappable object under the point wins.
    DisplayObject* front = nullptr;
    collect(display.stage(), [&](const DisplayObject& o) {
        if (o.onTap && o.isHitTestable() && drawn(o) && o.contentBounds().contains(at)) {
            front = const_cast<DisplayObject*>(&o);
        }
    });
    if (front == nullptr) {
        return false;
    }
    TapEvent tap;
    tap.x = at.x;
    tap.y = at.y;
    tap.target = front;
    front->onTap(tap);
    frame();
    return true;
}

}  // namespace plat::test
