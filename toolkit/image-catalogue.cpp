/*
 * Looks pictures up by key within a group and lists the groups by name for code that walks them
 * all.
 */
#include "toolkit/image-catalogue.h"

namespace vq {

const ImageRecord& ImageGroup::operator[](std::string_view key) const {
    // Static because a reference is returned, which must stay valid after the call; callers can
    // recognise a miss with empty().
    static const ImageRecord kNone;  // immutable: the shared empty answer
    auto it = entries_.find(key);
    return it == entries_.end() ? kNone : it->second;
}

// The pointers lead into this catalogue and are valid only while it lives. A group added to the
// struct must be added here by hand.
std::vector<std::pair<std::string_view, const ImageGroup*>> ImageCatalogue::groups() const {
    return {{"icons", &icons},
            {"topBar", &topBar},
            {"menu", &menu},
            {"loading", &loading},
            {"noInternet", &noInternet},
            {"first", &first},
            {"agenda", &agenda},
            {"news", &news},
            {"discography", &discography},
            {"preview", &preview},
            {"previewPlayer", &previewPlayer},
            {"profile", &profile},
            {"otherArtists", &otherArtists},
            {"radios", &radios},
            {"directFromArtist", &directFromArtist},
            {"settings", &settings}};
}

}  // namespace vq
