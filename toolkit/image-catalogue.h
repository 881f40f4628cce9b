#pragma once
// The image catalogue's types: the picture files the app draws, by screen group and entry
// name, with the size in content units at which each is drawn. Start-up fills it
// (context/app-images.h); controls find it in their environment.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vq {

struct ImageRecord {
    std::string path;  // inside the resource directory
    double width = 0;
    double height = 0;

    bool empty() const { return path.empty(); }
};

// Some keys are built from names at run time ("bt" + service), so a group is looked up
// by text; a missing key gives an empty record rather than failing.
class ImageGroup {
public:
    ImageGroup() = default;
    ImageGroup(std::initializer_list<std::pair<const std::string, ImageRecord>> entries)
        : entries_(entries) {}

    void add(std::string key, ImageRecord record) {
        entries_.insert_or_assign(std::move(key), std::move(record));
    }
    const ImageRecord& operator[](std::string_view key) const;
    bool has(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    const std::map<std::string, ImageRecord, std::less<>>& entries() const { return entries_; }

private:
    std::map<std::string, ImageRecord, std::less<>> entries_;
};

struct ImageCatalogue {
    ImageGroup icons, topBar, menu, loading, noInternet, first, agenda, news, discography, preview,
        previewPlayer, profile, otherArtists, radios, directFromArtist, settings;

    // Every group with its name, for walking the whole catalogue.
    std::vector<std::pair<std::string_view, const ImageGroup*>> groups() const;
};

}  // namespace vq
