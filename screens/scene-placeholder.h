#pragma once
// A section screen not built yet: its top bar, the section's picture, and what every
// screen does when shown (history, menu highlight, view event), so that navigation and
// the back key work everywhere.
#include <string>

#include "platform/scene/scene.h"

namespace vq {

struct Context;
class TopBar;

class ScenePlaceholder : public plat::Scene {
public:
    struct Section {
        std::string title;      // the top bar's title
        std::string menuLabel;  // the side menu's row
        std::string menuIcon;   // the row's picture key
        std::string viewEvent;
    };

    ScenePlaceholder(Context& ctx, Section section) : ctx(ctx), section_(std::move(section)) {}

    void create(const plat::SceneEvent& event) override;
    void show(const plat::SceneEvent& event) override;

    TopBar* topBar = nullptr;

private:
    Context& ctx;
    Section section_;
};

}  // namespace vq
