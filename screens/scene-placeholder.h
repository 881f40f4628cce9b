#pragma once
// A section screen not built yet: its top bar and the section's picture, with the shown
// routine of every section, so that navigation and the back key work everywhere.
#include "screens/section-screen.h"

namespace vq {

class ScenePlaceholder : public SectionScreen {
public:
    using SectionScreen::SectionScreen;

protected:
    void build(const plat::SceneEvent& event) override;
    bool showsInterstitial() const override { return false; }
};

}  // namespace vq
