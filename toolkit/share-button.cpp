/*
 * Builds a share button from the toolkit's link preset and, when a touch on it ends, opens the
 * platform's share panel. newShareButton turns the options into ButtonOptions and keeps the
 * originals alive inside the event handler. The handler logs the analytics event and hands those
 * options to share, which assembles the request at that moment, so the link and the image name are
 * worked out per touch and not at creation.
 */
#include "toolkit/share-button.h"
#include "toolkit/button-presets.h"

#include <memory>

#include "platform/files/files.h"
#include "platform/native/native.h"
#include "toolkit/button-options.h"
#include "toolkit/environment.h"

namespace vq {

namespace {

// An unset variant, an empty name, an empty function or an absent files service each leave the
// request without an image; it is still shown.
void share(Environment& env, const ShareButtonOptions& o) {
    std::optional<std::string> url;
    if (!o.noShareURL) url = o.shareURL ? *o.shareURL : env.artistSite;
    std::string imageName;
    if (const auto* name = std::get_if<std::string>(&o.shareImageFilename)) imageName = *name;
    if (const auto* fn = std::get_if<std::function<std::string()>>(&o.shareImageFilename);
        fn && *fn)
        imageName = (*fn)();
    plat::ShareRequest request;
    request.kind = env.shareWithActivitySheet ? plat::ShareRequest::Kind::ActivitySheet
                                              : plat::ShareRequest::Kind::SocialPopup;
    request.message = o.shareMessage;
    request.url = url;
    if (!imageName.empty() && env.platform.files)
        request.imagePath =
            env.platform.files->pathFor(imageName, plat::Directory::Temporary).string();
    env.platform.native->showShare(request);
}

}  // namespace

Button* newShareButton(Environment& env, ShareButtonOptions options) {
    const plat::Color ink =
        options.useBlackColor ? env.theme.palette.black : env.theme.palette.white;
    const plat::Color pressed = env.theme.palette.sharePressed;
    const auto& icon = env.IMAGES.icons["share"];
    ButtonOptions b = linkButton(env.theme, "COMPARTILHAR", 8, ink, pressed);
    b.parent = options.parent;
    b.width = 90;
    b.height = 30;
    b.position.right = options.right;
    if (options.y)
        b.position.y = options.y;
    else
        b.position.top = options.top;
    b.accessibleName = "Compartilhar";
    b.imageFile = icon.path;
    b.imageWidth = icon.width;
    b.imageHeight = icon.height;
    b.imagePosition = IconSide::Right;
    b.imagePadding.left = 4;
    b.imagePadding.bottom = 2;
    b.scrollView = options.scrollViewParent;
    // Moves from options, so reads of them belong above this point. The handler runs long after
    // this call returns and shares ownership of the moved copy; the environment is held by plain
    // pointer and must outlive the button.
    auto shared = std::make_shared<ShareButtonOptions>(std::move(options));
    Environment* e = &env;
    // Any end of a touch it still holds shares, as the finger lifts.
    b.onEvent = [e, shared](const plat::TouchEvent& event) {
        if (event.phase != plat::TouchPhase::Ended) return;
        if (!shared->flurry.empty()) e->analytics.logEvent(shared->flurry);
        share(*e, *shared);
    };
    return newButton(env, b);
}

}  // namespace vq
