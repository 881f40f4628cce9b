/*
 * Fills the image catalogue group by group, pairing each entry name with a resource path and a
 * width and height. The sizes are written out here and no picture is opened, so replacing a file
 * by one of other proportions means changing its numbers too. Most groups are literal lists; the
 * menu rows and radio buttons are generated from names, which makes those names part of the file
 * paths.
 */
#include "context/app-images.h"

#include "support/utf8.h"

namespace vq {

namespace {

ImageRecord img(std::string path, double w, double h) {
    return {std::move(path), w, h};
}

}  // namespace

ImageCatalogue makeImageCatalogue(double contentWidth, double contentHeight) {
    ImageCatalogue c;
    c.icons = {{"share", img("images/icons/icon_share@3x.png", 15, 12.666666666666666)},
               {"arrowLeft", img("images/icon_arrow@3x.png", 14.8, 11)},
               {"plus", img("images/icons/icon_plus@3x.png", 12, 12)},
               {"camera", img("images/icons/icon_camera@3x.png", 14, 12)},
               {"more", img("images/icons/icon_more@3x.png", 15.333333333333334, 4)},
               {"loading", img("images/icons/icon_loading@3x.png", 24, 24)}};
    // The bar follows the content width but keeps a fixed height of 111; the menu background below
    // does the opposite, 296 wide and as high as the content.
    c.topBar = {{"background", img("images/top_bar/background.png", contentWidth, 111)},
                {"menu", img("images/top_bar/icon_menu.png", 23, 13)}};

    c.menu.add("background", img("images/menu/menu_background.png", 296, contentHeight));
    c.menu.add("notification", img("images/menu/badge@3x.png", 18, 18));
    // Row icons are drawn white: the menu tints them gold or grey.
    for (const char* key :
         {"settings", "news", "agenda", "profile", "video", "photos", "disc", "lyrics", "radio",
          "preview", "direct_from_artist", "other_artists", "digital_booklet", "site"})
        c.menu.add(key, img(std::string("images/menu/icon_") + key + "@3x.png", 20, 20));

    c.loading = {{"logo", img("images/loading/logo@3x.png", 180, 110)}};
    c.noInternet = {{"cloud", img("images/no_internet/cloud@3x.png", 96, 64)},
                    {"refresh", img("images/no_internet/refresh@3x.png", 16, 16)}};
    c.first = {{"logo", img("images/first/logo_vexa@3x.png", 64, 24)},
               {"iconExclusive", img("images/first/icon_exclusive@3x.png", 74, 24)},
               {"btMenu", img("images/first/bt_menu@3x.png", 23, 13)}};
    // A fixed 320 by 568, whatever content size was passed in; the player, profile and other
    // artists backgrounds are the same.
    c.agenda = {{"background", img("images/agenda/background.png", 320, 568)}};
    // Each Over picture has the size of its plain partner, so swapping one for the other needs no
    // new layout.
    c.discography = {{"btPlay", img("images/discography/bt_play@3x.png", 24, 24)},
                     {"btPlayOver", img("images/discography/bt_play_over@3x.png", 24, 24)},
                     {"btPause", img("images/discography/bt_pause@3x.png", 24, 24)},
                     {"btPauseOver", img("images/discography/bt_pause_over@3x.png", 24, 24)}};
    c.preview = {{"play", img("images/preview/play@3x.png", 20, 20)}};
    // Toggle and transport icons are white: the player tints them.
    c.previewPlayer = {{"background", img("images/preview_player/background.png", 320, 568)},
                       {"play", img("images/preview_player/play@3x.png", 56, 56)},
                       {"pause", img("images/preview_player/pause@3x.png", 56, 56)},
                       {"reward", img("images/preview_player/reward@3x.png", 30, 30)},
                       {"forward", img("images/preview_player/forward@3x.png", 30, 30)},
                       {"repeat", img("images/preview_player/repeat@3x.png", 22, 22)},
                       {"shuffle", img("images/preview_player/shuffle@3x.png", 22, 22)}};
    // The double platinum award is 30 wide where the other two are 22, so a row of awards cannot
    // assume one width.
    c.profile = {
        {"background", img("images/profile/background.png", 320, 568)},
        {"btFacebook", img("images/profile/bt_facebook@3x.png", 80, 22)},
        {"btTwitter", img("images/profile/bt_twitter@3x.png", 80, 22)},
        {"awardGold", img("images/profile/award_gold@3x.png", 22, 22)},
        {"awardPlatinum", img("images/profile/award_platinum@3x.png", 22, 22)},
        {"awardPlatinumDouble", img("images/profile/award_platinum_double@3x.png", 30, 22)}};
    // The key icon_download has an underscore, unlike camel-case keys such as btPlay; look it up
    // in this spelling.
    c.otherArtists = {{"background", img("images/other_artists/background.png", 320, 568)},
                      {"icon_download", img("images/other_artists/icon_download@3x.png", 14, 14)}};
    // Each service yields two entries, the plain button and its Over state, both 92 by 30.
    for (const char* service : {"Deezer", "Spotify", "Rhapsody", "MusicKey", "AppleMusic", "Rdio",
                                "Napster", "ClaroMusicas", "GooglePlayMusic"}) {
        const std::string base = "images/radios/bt_" + lowerCase(service);
        c.radios.add(std::string("bt") + service, img(base + "@3x.png", 92, 30));
        c.radios.add(std::string("bt") + service + "Over", img(base + "_over@3x.png", 92, 30));
    }
    c.directFromArtist = {{"facebook", img("images/direct_from_artist/facebook@3x.png", 20, 20)},
                          {"twitter", img("images/direct_from_artist/twitter@3x.png", 20, 20)},
                          {"instagram", img("images/direct_from_artist/instagram@3x.png", 20, 20)}};
    // The knob is as high as the switch and 30 of its 50 units wide, which leaves 20 units for it
    // to travel.
    c.settings = {{"switchBgOn", img("images/settings/switch_on@3x.png", 50, 30)},
                  {"switchBgOff", img("images/settings/switch_off@3x.png", 50, 30)},
                  {"switchBgCircle", img("images/settings/switch_knob@3x.png", 30, 30)}};
    return c;
}

}  // namespace vq
