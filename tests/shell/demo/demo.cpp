/*
 * Builds three screens and joins them by scene name. start registers a factory for each name and
 * then goes to the home scene; from there the buttons' callbacks drive the moves through the scene
 * manager. Home and Second replace one another with gotoScene, while About is laid over Second
 * with showOverlay and taken away with hideOverlay. The scenes keep a reference to the platform,
 * so the Platform given to start has to outlive them.
 */
#include "tests/shell/demo/demo.h"

#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/scene/scene-manager.h"
#include "platform/transition/transitions.h"

namespace vq::demo {

namespace {

constexpr plat::Color kTeal{0.078, 0.514, 0.498, 1};
constexpr plat::Color kAmber{0.961, 0.651, 0.137, 1};
constexpr plat::Color kInk{0.02, 0.125, 0.12, 1};

plat::TextOptions textAt(const std::string& text, double x, double y, double size) {
    plat::TextOptions o;
    o.text = text;
    o.x = x;
    o.y = y;
    o.fontSize = size;
    o.align = plat::Align::Center;
    return o;
}

plat::GotoOptions effect(const char* name, double time) {
    plat::GotoOptions o;
    o.effect = name;
    o.time = time;
    return o;
}

// A rounded button with a centred label; the whole box takes the tap.
plat::Group* newButton(plat::Group& parent, const std::string& label, double x, double y,
                       std::function<void()> onTap) {
    plat::Group* button = parent.newGroup();
    button->setPosition(x, y);
    // Box and label both sit at the group's origin, so positioning the group moves them together.
    plat::Rect* box = button->newRoundedRect(0, 0, 180, 44, 8);
    box->setFillColor(kAmber);
    plat::Text* text = button->newText(textAt(label, 0, 0, 16));
    text->setFillColor(kInk);
    // The handler owns the callable, moved out of the parameter, and calls it without a check, so
    // onTap must not be empty.
    button->onTap = [onTap = std::move(onTap)](const plat::TapEvent&) {
        onTap();
        return true;
    };
    return button;
}

plat::Text* newTitle(plat::Group& parent, const std::string& text, double x, double y,
                     double size) {
    plat::Text* t = parent.newText(textAt(text, x, y, size));
    t->setFillColor(1, 1, 1);
    return t;
}

class DemoScene : public plat::Scene {
public:
    explicit DemoScene(plat::Platform& p) : platform(p) {}

protected:
    plat::Platform& platform;
    double width() const { return platform.display->contentWidth(); }
    double height() const { return platform.display->contentHeight(); }
    void background(const plat::Color& c) {
        // Placed by its centre and as large as the content area. The scenes call this first in
        // create, so what they add later is drawn over it.
        plat::Rect* bg = view->newRect(width() / 2, height() / 2, width(), height());
        bg->setFillColor(c);
    }
};

class Home final : public DemoScene {
public:
    using DemoScene::DemoScene;

    void create(const plat::SceneEvent&) override {
        background(kTeal);
        const double cx = width() / 2;
        newTitle(*view, "Velimar Quostra", cx, height() * 0.22, 28);
        newTitle(*view, "Demonstração da plataforma", cx, height() * 0.22 + 34, 14);
        // The ball has to exist before swing runs, because swing hands the pointer to the tween.
        ball = view->newCircle(cx - 100, height() * 0.5, 14);
        ball->setFillColor(kAmber);
        ball->name = "ball";
        swing(cx + 100);
        newButton(*view, "ABRIR", cx, height() * 0.72,
                  [this] { manager->gotoScene(kSecond, effect("slideLeft", 400)); });
    }

private:
    // Back and forth for as long as the scene lives.
    void swing(double toX) {
        // Mirrors the target about the middle of the screen: at width 320 a target of 260 gives 2
        // * 160 - 260 = 60, and 60 gives 260 again.
        const double back = 2 * (width() / 2) - toX;
        plat::TweenProps props;
        props.x = toX;
        plat::TweenOptions o;
        o.time = 1200;
        o.easing = plat::Easing::InOutQuad;
        // A finished leg starts the next one towards the mirrored point. The callback captures
        // this, so it relies on the scene being alive when a leg ends.
        o.onComplete = [this, back](plat::DisplayObject*) { swing(back); };
        platform.transitions->to(ball, props, o);
    }

    plat::Circle* ball = nullptr;
};

class Second final : public DemoScene {
public:
    using DemoScene::DemoScene;

    void create(const plat::SceneEvent&) override {
        background(kInk);
        const double cx = width() / 2;
        newTitle(*view, "Segunda tela", cx, height() * 0.25, 24);
        newButton(*view, "SOBRE", cx, height() * 0.55, [this] {
            plat::GotoOptions o = effect("fade", 300);
            o.isModal = true;
            manager->showOverlay(kAbout, o);
        });
        newButton(*view, "VOLTAR", cx, height() * 0.55 + 60,
                  [this] { manager->gotoScene(kHome, effect("slideRight", 400)); });
    }
};

class About final : public DemoScene {
public:
    using DemoScene::DemoScene;

    void create(const plat::SceneEvent&) override {
        plat::Rect* dim = view->newRect(width() / 2, height() / 2, width(), height());
        // The fourth value is alpha: black at 0.6 darkens the scene below but leaves it visible.
        dim->setFillColor(0, 0, 0, 0.6);
        plat::Rect* panel = view->newRoundedRect(width() / 2, height() / 2, 260, 200, 12);
        panel->setFillColor(1, 1, 1);
        plat::Text* text = view->newText(textAt("Sobre o app", width() / 2, height() / 2 - 50, 20));
        text->setFillColor(kInk);
        newButton(*view, "FECHAR", width() / 2, height() / 2 + 50,
                  [this] { manager->hideOverlay("fade", 300); });
    }
};

template <class T>
plat::SceneManager::Factory factory(plat::Platform& p) {
    // A new scene is built at each call; the platform is captured by reference, not copied.
    return [&p] { return std::make_unique<T>(p); };
}

}  // namespace

void start(plat::Platform& platform) {
    plat::SceneManager& scenes = *platform.scenes;
    scenes.registerScene(kHome, factory<Home>(platform));
    scenes.registerScene(kSecond, factory<Second>(platform));
    scenes.registerScene(kAbout, factory<About>(platform));
    // Comes after the registrations, since scenes are reached by name.
    scenes.gotoScene(kHome, effect("", 0));
}

}  // namespace vq::demo
