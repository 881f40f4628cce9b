#pragma once
// The artist's profile: the large photo over a strip with the Facebook and Twitter
// follower numbers, the share button, the award records and the profile text. It asks
// for nothing: everything comes from the profile loaded at boot and the Twitter account.
// Opened before the profile arrived, it shows an empty text and no award rows, and fills
// them in (without being rebuilt) when the profile arrives. When the profile could not be
// loaded it shows the failure notice instead of zeros, whose button asks for it again.
// The Twitter count shows "–" while the account is on its way or when it failed, and
// fills in when the account arrives.
#include <memory>
#include <string>

#include "content/profile-answer.h"
#include "screens/section-screen.h"
#include "support/lifetime.h"

namespace plat {
class Group;
class Image;
class Line;
class ScrollView;
class Text;
}  // namespace plat

namespace vq {

struct ImageRecord;
class LoadFailure;

class SceneProfile : public SectionScreen {
public:
    static constexpr double kTileFlashMs = 75;
    static constexpr double kTileFlashAlpha = 0.7;

    explicit SceneProfile(Context& ctx);
    ~SceneProfile() override;

    // Up to three digits fit the same box: 72 below 10, 68 below 100, else 42.
    static double totalFontSize(int total);
    // The count column: 15 wide when the largest count is below 10, 25 below 20, else 35.
    static double countColumnWidth(const Awards& awards);

    struct Tile {
        plat::Text* number = nullptr;
        plat::Image* button = nullptr;
    };

    plat::ScrollView* scroll = nullptr;
    Tile facebook, twitter;
    const LoadFailure& loadFailure() const { return *failure_; }

protected:
    void build(const plat::SceneEvent& event) override;

private:
    void buildStrip(double top, double height);
    Tile buildTile(plat::Group& parent, double x, double top, double width,
                   const std::string& network, const ImageRecord& picture, std::string url);
    void buildAwards();
    // The total at its size, "Premiações" under it.
    void showTotal(int total);
    // The parts that come from the profile: numbers, award rows and text.
    void fillFromProfile();
    void refreshNumbers();
    void showTwitterNumber();
    // The profile could not be loaded: no awards, no number that is not known.
    void showFailed();
    void askAgain();
    double whiteAreaMiddle() const;

    plat::Group* awards_ = nullptr;
    plat::Text* total_ = nullptr;
    plat::Text* totalLabel_ = nullptr;
    plat::Line* awardsLine_ = nullptr;
    plat::Group* awardRows_ = nullptr;
    double awardsTop_ = 0;
    bool filled_ = false;
    std::unique_ptr<LoadFailure> failure_;
    plat::Image* loading_ = nullptr;
    Lifetime lifetime_;
};

}  // namespace vq
