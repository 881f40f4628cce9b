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

std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

NetworkLook networkLook(const Palette& palette, const std::string& network) {
    if (network == "facebook") return {"Facebook", palette.facebook};
    if (network == "twitter") return {"Twitter", palette.twitter};
    if (network == "instagram") return {"Instagram", palette.instagram};
    return {network, palette.otherNetwork};
}

PictureSize postPictureSize(const RemoteImage& image, double columnWidth) {
    if (!image.width || *image.width <= 0) return {50, 50};
    const double width = std::min(*image.width, columnWidth);
    const double declaredHeight = image.height.value_or(*image.width);
    return {width, declaredHeight * width / *image.width};
}

SocialCard* directFromArtistEntry(Environment& env, const PostGroup& group,
                                  plat::ScrollView* scrollView, plat::Group* parent) {
    auto* card = inParent(env, parent).add<SocialCard>();
    const double width = screenWidth(env) - 20;
    const plat::Color dark = env.theme.palette.titleInk;
    const plat::Color grey = env.theme.palette.softInk;
    const NetworkLook look = networkLook(env.theme.palette, group.network);

    card->background = card->newRect(0, 0, width, 1);
    card->background->setAnchor(0, 0);
    card->background->setFillColor(env.theme.palette.white);
    card->background->setStrokeColor(env.theme.palette.rule);
    card->background->setStrokeWidth(1);

    // Header: the network's icon (none for a network the app does not know) and its name.
    double headerLeft = kPadding;
    const ImageRecord& icon = env.IMAGES.directFromArtist[lowerCase(group.network)];
    if (!icon.empty()) {
        auto* picture = card->newImageRect(icon.path, icon.width, icon.height);
        picture->setAnchor(0, 0);
        picture->setPosition(kPadding, kPadding);
        headerLeft += icon.width + 8;
    }
    const double headerHeight = std::max(icon.empty() ? 0.0 : icon.height, 16.0);
    auto* lead = addCardText(*card, {"Direto do ", env.theme.fonts.light, 13, dark}, headerLeft, 0);
    lead->setY(kPadding + (headerHeight - lead->height()) / 2);
    auto* name = addCardText(*card, {look.name, env.theme.fonts.medium, 13, look.color},
                             headerLeft + lead->width(), lead->y());
    adjustTextSize(*name, width - kPadding - name->x());
    double y = kPadding + headerHeight + 8;
    addRule(*card, 0, y, width);
    y += 12;

    const double columnLeft = kPadding + kAvatar + 8;
    const double columnWidth = width - columnLeft - kPadding;
    const std::string event = eventText({"outClick", "Direto do Artista", look.name, "Compartilhar",
                                         "Compartilhar", group.profileAvatarURL});
    for (const auto& postPtr : group.posts) {
        const SocialPost& post = *postPtr;
        SocialCard::Post built;
        const double top = y;
        // A group without a profile picture shows the grey placeholder in its place.
        RemoteImage avatar{group.profileAvatarURL, kAvatar, kAvatar};
        auto* picture = loadImageFromInternet(env, card, avatar);
        picture->setPosition(kPadding + kAvatar / 2, top + kAvatar / 2);

        auto* profile = addCardText(*card, {group.profileName, env.theme.fonts.medium, 12, dark},
                                    columnLeft, top);
        adjustTextSize(*profile, columnWidth);
        double textBottom = profile->y() + profile->height();
        if (!group.profileHandler.empty()) {
            auto* handler = addCardText(
                *card, {"(" + group.profileHandler + ")", env.theme.fonts.light, 11, grey},
                columnLeft, textBottom + 1);
            adjustTextSize(*handler, columnWidth);
            textBottom = handler->y() + handler->height();
        }
        auto* date =
            addCardText(*card, {formatDatetime(post.datetime), env.theme.fonts.light, 11, grey},
                        columnLeft, textBottom + 1);
        y = std::max(top + kAvatar, date->y() + date->height()) + 8;

        if (!post.content.empty()) {
            Text2Options t;
            t.parent = card;
            t.text = post.content;
            t.font = env.theme.fonts.light;
            t.fontSize = 12;
            t.color = dark;
            t.width = columnWidth;
            t.spaceBetweenLines = 3;
            if (TextBlock* block = newText2(env, std::move(t))) {
                block->setPosition(columnLeft, y);
                y += block->height() + 8;
            }
        }
        if (post.image && !post.image->url.empty()) {
            const PictureSize size = postPictureSize(*post.image, columnWidth);
            built.picture = addRemotePicture(env, *card, *post.image, size.width, size.height,
                                             columnLeft + size.width / 2, y + size.height / 2);
            built.imageFileName = getFilenameFromURL(post.image->url);
            y += size.height + 8;
        }
        addRule(*card, 0, y, width);

        ShareButtonOptions share;
        share.parent = card;
        share.right = width - kPadding / 2;
        share.y = y + kButtonRow / 2 + 2;
        share.shareMessage = post.content;
        if (!post.webURL.empty()) share.shareURL = post.webURL;
        if (!built.imageFileName.empty()) share.shareImageFilename = built.imageFileName;
        share.useBlackColor = true;
        share.scrollViewParent = scrollView;
        share.flurry = event;
        built.share = newShareButton(env, std::move(share));

        if (!post.webURL.empty()) {
            const ImageRecord& shareIcon = env.IMAGES.icons["share"];
            ButtonOptions o = linkButton(
                env.theme, "ACESSAR O " + upperCase(group.network) + " OFICIAL", 8, look.color);
            o.parent = card;
            o.id = "access";
            o.position.right = built.share->x() - built.share->width() / 2 - 4;
            o.position.y = *share.y;
            o.height = kButtonRow;
            o.imageFile = shareIcon.path;
            o.imageWidth = shareIcon.width;
            o.imageHeight = shareIcon.height;
            o.imagePosition = IconSide::Right;
            o.imagePadding.left = 4;
            o.scrollView = scrollView;
            o.onRelease = [&env, url = post.webURL](const plat::TouchEvent&) {
                openLink(env, url);
            };
            built.access = newButton(env, std::move(o));
        }
        y += kButtonRow + 6;
        card->posts.push_back(built);
    }
    card->background->setHeight(y);
    return card;
}

}  // namespace vq
