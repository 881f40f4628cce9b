#pragma once
// directFromArtistEntry: one post group of the artist's feed: "Direto do <network>" with
// the network's icon, then each post with the profile's picture, name, handler and date,
// the text, the post's picture, a share button and the link to the post on the network.
#include <optional>
#include <string>
#include <vector>

#include "platform/display/color.h"
#include "platform/display/group.h"

namespace plat {
class Rect;
class ScrollView;
}  // namespace plat

namespace vq {

struct Environment;
struct Palette;
struct PostGroup;
struct RemoteImage;
class Button;

// How a network is named and coloured; an unknown one keeps its raw name in grey.
struct NetworkLook {
    std::string name;
    plat::Color color;
};
NetworkLook networkLook(const Palette& palette, const std::string& network);

// The size a post's picture is drawn at in a column: its declared width, at most the
// column, with the height in the same proportion; 50 x 50 without a declared width.
struct PictureSize {
    double width = 0, height = 0;
};
PictureSize postPictureSize(const RemoteImage& image, double columnWidth);

class SocialCard : public plat::Group {
public:
    explicit SocialCard(plat::Display& display) : plat::Group(display) {}
    plat::Rect* background = nullptr;
    // Per post, in order: its share button, its access button (null without webURL) and
    // the cache file name of its picture ("" without one).
    struct Post {
        Button* share = nullptr;
        Button* access = nullptr;
        std::string imageFileName;
        plat::DisplayObject* picture = nullptr;
    };
    std::vector<Post> posts;
};

SocialCard* directFromArtistEntry(Environment& env, const PostGroup& group,
                                  plat::ScrollView* scrollView, plat::Group* parent = nullptr);

}  // namespace vq
