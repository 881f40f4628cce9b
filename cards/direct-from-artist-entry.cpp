/*
 * Builds one card for a group of social posts, from top to bottom: a header for the network, then
 * for each post a byline, its text, its picture and a row of buttons. A running y passes through
 * the steps, each returning where the next one starts, so their order is the layout. What a post's
 * steps create is gathered in one record that ends up in the card's list. The background is made
 * first and gets its real height last, when the final y is known.
 */
#include "cards/direct-from-artist-entry.h"

#include <algorithm>
#include <cmath>

#include "cards/card-parts.h"
#include "content/social-post.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/native/native.h"
#include "support/utf8.h"
#include "toolkit/analytics-log.h"
#include "toolkit/button-presets.h"
#include "toolkit/button.h"
#include "toolkit/display-helpers.h"
#include "toolkit/environment.h"
#include "toolkit/open-link.h"
#include "toolkit/share-button.h"
#include "toolkit/utilities.h"

namespace vq {

namespace {

constexpr double kPadding = 10;
constexpr double kAvatar = 36;
constexpr double kButtonRow = 30;

// Changes only the ASCII letters a to z; the bytes of an accented UTF-8 letter pass through
// untouched, so the text stays valid.
std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

// The match is exact and in lower case. Any other name is displayed as it came, in the
// otherNetwork colour.
NetworkLook networkLook(const Palette& palette, const std::string& network) {
    if (network == "facebook") return {"Facebook", palette.facebook};
    if (network == "twitter") return {"Twitter", palette.twitter};
    if (network == "instagram") return {"Instagram", palette.instagram};
    return {network, palette.otherNetwork};
}

// Shrinks a picture to the column but never enlarges it, keeping its proportions: 600x400 in a
// column of 236 becomes 236 by 400 * 236 / 600, about 157, while one 100 wide stays at 100.
// Without a usable width the result is 50x50; without a height the picture counts as square.
PictureSize postPictureSize(const RemoteImage& image, double columnWidth) {
    if (!image.width || *image.width <= 0) return {50, 50};
    const double width = std::min(*image.width, columnWidth);
    const double declaredHeight = image.height.value_or(*image.width);
    return {width, declaredHeight * width / *image.width};
}

namespace {

// The card's column and what every post of the group shares, for the steps below; each
// step that takes a y returns the y below what it added.
struct GroupLayout {
    // Holds references, so it must not outlive the call that builds the card.
    Environment& env;
    SocialCard& card;
    const PostGroup& group;
    plat::ScrollView* scrollView;
    NetworkLook look;
    double width;
    // These two defaults are computed from members declared above them, so the declaration order
    // matters. With a width of 300 the column starts at 10 + 36 + 8 = 54 and is 300 - 54 - 10 =
    // 236 wide.
    double columnLeft = kPadding + kAvatar + 8;
    double columnWidth = width - columnLeft - kPadding;

    plat::Color dark() const { return env.theme.palette.titleInk; }
    plat::Color grey() const { return env.theme.palette.softInk; }
};

void addBackground(const GroupLayout& g) {
    const Palette& palette = g.env.theme.palette;
    // The height of 1 only lasts until directFromArtistEntry has added every post.
    g.card.background = g.card.newRect(0, 0, g.width, 1);
    g.card.background->setAnchor(0, 0);
    g.card.background->setFillColor(palette.white);
    g.card.background->setStrokeColor(palette.rule);
    g.card.background->setStrokeWidth(1);
}

// The network's icon (none for a network the app does not know) and its name.
double addHeader(const GroupLayout& g) {
    SocialCard& card = g.card;
    double headerLeft = kPadding;
    const ImageRecord& icon = g.env.IMAGES.directFromArtist[lowerCase(g.group.network)];
    if (!icon.empty()) {
        auto* picture = card.newImageRect(icon.path, icon.width, icon.height);
        picture->setAnchor(0, 0);
        picture->setPosition(kPadding, kPadding);
        headerLeft += icon.width + 8;
    }
    // At least 16 high, so the header keeps its room without an icon. With an icon 24 high the
    // rule lies at 10 + 24 + 8 = 42 and the first byline starts at 54.
    const double headerHeight = std::max(icon.empty() ? 0.0 : icon.height, 16.0);
    const Fonts& fonts = g.env.theme.fonts;
    // Made at y 0 because its height, needed to centre it on the header, is known only once the
    // text exists.
    auto* lead = addCardText(card, {"Direto do ", fonts.light, 13, g.dark()}, headerLeft, 0);
    lead->setY(kPadding + (headerHeight - lead->height()) / 2);
    auto* name = addCardText(card, {g.look.name, fonts.medium, 13, g.look.color},
                             headerLeft + lead->width(), lead->y());
    // The name may use what is left of the line up to the right padding.
    adjustTextSize(*name, g.width - kPadding - name->x());
    const double y = kPadding + headerHeight + 8;
    addRule(card, 0, y, g.width);
    return y + 12;
}

// The profile's picture beside its name, handler and the post's date.
double addByline(const GroupLayout& g, const SocialPost& post, double top) {
    SocialCard& card = g.card;
    const Fonts& fonts = g.env.theme.fonts;
    // A group without a profile picture shows the grey placeholder in its place.
    RemoteImage avatar{g.group.profileAvatarURL, kAvatar, kAvatar};
    auto* picture = loadImageFromInternet(g.env, &card, avatar);
    // The picture is placed by its centre, hence half the avatar's size is added on both axes.
    picture->setPosition(kPadding + kAvatar / 2, top + kAvatar / 2);

    auto* profile =
        addCardText(card, {g.group.profileName, fonts.medium, 12, g.dark()}, g.columnLeft, top);
    adjustTextSize(*profile, g.columnWidth);
    // Follows the bottom of the last text added, so the date moves up when there is no handler.
    double textBottom = profile->y() + profile->height();
    if (!g.group.profileHandler.empty()) {
        auto* handler =
            addCardText(card, {"(" + g.group.profileHandler + ")", fonts.light, 11, g.grey()},
                        g.columnLeft, textBottom + 1);
        adjustTextSize(*handler, g.columnWidth);
        textBottom = handler->y() + handler->height();
    }
    auto* date = addCardText(card, {formatDatetime(post.datetime), fonts.light, 11, g.grey()},
                             g.columnLeft, textBottom + 1);
    // The taller of the avatar and the texts decides where the post goes on; short texts still
    // clear the picture.
    return std::max(top + kAvatar, date->y() + date->height()) + 8;
}

double addPostText(const GroupLayout& g, const SocialPost& post, double y) {
    if (post.content.empty()) return y;
    Text2Options t;
    t.parent = &g.card;
    t.text = post.content;
    t.font = g.env.theme.fonts.light;
    t.fontSize = 12;
    t.color = g.dark();
    t.width = g.columnWidth;
    t.spaceBetweenLines = 3;
    TextBlock* block = newText2(g.env, std::move(t));
    // With no block nothing was added, so y comes back without the gap of 8.
    if (!block) return y;
    block->setPosition(g.columnLeft, y);
    return y + block->height() + 8;
}

double addPostPicture(const GroupLayout& g, const SocialPost& post, SocialCard::Post& built,
                      double y) {
    if (!post.image || post.image->url.empty()) return y;
    // The picture is placed by its centre, so half its size is added to keep its left edge on the
    // column: 236 wide from 54 gives x = 172.
    const PictureSize size = postPictureSize(*post.image, g.columnWidth);
    built.picture = addRemotePicture(g.env, g.card, *post.image, size.width, size.height,
                                     g.columnLeft + size.width / 2, y + size.height / 2);
    // addPostButtons reads this name for the share button, so the picture step has to run before
    // it.
    built.imageFileName = getFilenameFromURL(post.image->url);
    return y + size.height + 8;
}

// Under a rule: the share button, and left of it the link to the post on the network.
double addPostButtons(const GroupLayout& g, const SocialPost& post, SocialCard::Post& built,
                      double y) {
    addRule(g.card, 0, y, g.width);
    ShareButtonOptions share;
    share.parent = &g.card;
    share.right = g.width - kPadding / 2;
    share.y = y + kButtonRow / 2 + 2;
    share.shareMessage = post.content;
    // The address and the file name are set only when known; otherwise these options keep their
    // defaults.
    if (!post.webURL.empty()) share.shareURL = post.webURL;
    if (!built.imageFileName.empty()) share.shareImageFilename = built.imageFileName;
    share.useBlackColor = true;
    share.scrollViewParent = g.scrollView;
    share.flurry = eventText({"outClick", "Direto do Artista", g.look.name, "Compartilhar",
                              "Compartilhar", g.group.profileAvatarURL});
    // Read before the options are moved into newShareButton, since the link button needs the same
    // row centre afterwards.
    const double rowY = *share.y;
    built.share = newShareButton(g.env, std::move(share));

    if (!post.webURL.empty()) {
        const ImageRecord& shareIcon = g.env.IMAGES.icons["share"];
        ButtonOptions o = linkButton(
            g.env.theme, "ACESSAR O " + upperCase(g.group.network) + " OFICIAL", 8, g.look.color);
        o.parent = &g.card;
        o.id = "access";
        // Measured from the share button's left edge, less a gap of 4, which is why that button is
        // built first.
        o.position.right = built.share->x() - built.share->width() / 2 - 4;
        o.position.y = rowY;
        o.height = kButtonRow;
        o.imageFile = shareIcon.path;
        o.imageWidth = shareIcon.width;
        o.imageHeight = shareIcon.height;
        o.imagePosition = IconSide::Right;
        o.imagePadding.left = 4;
        o.scrollView = g.scrollView;
        // The address is copied into the handler because a tap can come long after the group's
        // data is gone. The environment is held by reference and must outlive the button.
        o.onRelease = [&env = g.env, url = post.webURL](const plat::TouchEvent&) {
            openLink(env, url);
        };
        built.access = newButton(g.env, std::move(o));
    }
    // The row takes the same height with or without the link, so the next post starts 36 below the
    // rule.
    return y + kButtonRow + 6;
}

}  // namespace

SocialCard* directFromArtistEntry(Environment& env, const PostGroup& group,
                                  plat::ScrollView* scrollView, plat::Group* parent) {
    auto* card = inParent(env, parent).add<SocialCard>();
    // Filled by position, so the values must follow the order of GroupLayout's members. The card
    // is 20 narrower than the frame: 300 on a frame of 320.
    const GroupLayout g{env,
                        *card,
                        group,
                        scrollView,
                        networkLook(env.theme.palette, group.network),
                        screenWidth(env) - 20};
    addBackground(g);
    double y = addHeader(g);
    for (const auto& post : group.posts) {
        // A fresh record for each post, so a post without a picture or link does not inherit the
        // previous one's.
        SocialCard::Post built;
        y = addByline(g, *post, y);
        y = addPostText(g, *post, y);
        y = addPostPicture(g, *post, built, y);
        y = addPostButtons(g, *post, built, y);
        // Stored only after the last step, as the list takes a copy and later changes to built
        // would not reach it.
        card->posts.push_back(built);
    }
    card->background->setHeight(y);
    return card;
}

}  // namespace vq
