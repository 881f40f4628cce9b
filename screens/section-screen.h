#pragma once
// The base of every section screen. It runs the routine each section repeats, from the
// section's row of the sections table (navigation/sections.h):
//
//   create        the top bar titled by the row (kept above what build() draws), then build()
//   show "will"   the interstitial advert if the row asks for it then, then willShow()
//   show "did"    ktBack.addBack(); the details screen's top bar (temp_topBar) removed if
//                 the row says so; the menu row highlighted; the view event logged; the
//                 interstitial if the row asks for it then; then didShow()
//   hide          willHide() / didHide()
//
// A new section screen:
//
//   class SceneAgenda : public SectionScreen {
//   public:
//       explicit SceneAgenda(Context& ctx) : SectionScreen(ctx, "scene-agenda") {}
//   protected:
//       void build(const plat::SceneEvent&) override { /* draw into *view below contentTop() */ }
//       void willShow(const plat::SceneEvent&) override { /* reload the month */ }
//   };
//
// and one line in screens/scenes.cpp: {"scene-agenda", make<SceneAgenda>}.
#include <string_view>

#include "navigation/sections.h"
#include "platform/scene/scene.h"

namespace vq {

struct Context;
class TopBar;

// The scene variable under which a details screen leaves its top bar on the stage while
// it slides back to its list; the list removes it once it is shown (removesTempTopBar).
inline constexpr const char* kTempTopBar = "temp_topBar";

class SectionScreen : public plat::Scene {
public:
    // scene names a row of kSections.
    SectionScreen(Context& ctx, std::string_view scene);
    // A screen outside the table (a details screen) brings its own row.
    SectionScreen(Context& ctx, const Section& section);

    void create(const plat::SceneEvent& event) final;
    void show(const plat::SceneEvent& event) final;
    void hide(const plat::SceneEvent& event) final;

    const Section& section() const { return section_; }
    // Whether the user is still on this screen: the current scene, the side menu closed
    // over it. An answer that comes after the user left is dropped.
    bool isInFront() const;
    // Null until create; null for a row without a title.
    TopBar* topBar = nullptr;

protected:
    // What the screen adds; each runs after the shared routine of its phase.
    virtual void build(const plat::SceneEvent&) {}
    virtual void willShow(const plat::SceneEvent&) {}
    virtual void didShow(const plat::SceneEvent&) {}
    virtual void willHide(const plat::SceneEvent&) {}
    virtual void didHide(const plat::SceneEvent&) {}

    // Whether the row's interstitial runs; a placeholder shows none, not being the
    // section's screen yet.
    virtual bool showsInterstitial() const { return true; }

    // The first y below the top bar (the status bar's bottom without a bar).
    double contentTop() const;

    Context& ctx;

private:
    const Section& section_;
};

// What a details screen does before it goes back: puts its top bar on the stage, above
// every screen, and notes it under kTempTopBar for its list to remove.
void leaveTopBarOnStage(Context& ctx, TopBar& bar);

}  // namespace vq
