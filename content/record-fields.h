#pragma once
// The fields of every record the service sends and the app reads, with what each must
// hold. The readers take their keys from here, and the content checker checks answers
// against the same table, so a field the app starts reading is checked from then on.
#include <span>
#include <string_view>

namespace vq::fields {

enum class Kind {
    Text,           // words the fan reads; a number is read as its decimal text
    Choice,         // one of a few words (Field::choices)
    Flag,           // true or false
    Count,          // a whole number, 0 or more (a number or a numeric text)
    Date,           // a date record: day, month, year
    EventTime,      // a date record with hour and min, the minute padded to two digits
    PostTime,       // a date record with hour and min, every part shown as it is written
    DateOrText,     // a date record, or a text shown unchanged
    Image,          // an image record: url, width, height
    ImageOrEmpty,   // an image record, or "" for none
    ImageVariants,  // a record of image records under their keys
    PictureURL,     // the address of a picture, shown at a size of the app's choosing
    AudioURL,       // the address of a 30-second preview
    PageURL,        // the address of a page the app shows in its web view
    LinkURL,        // the address of a page the app opens outside (a store, a site)
    Links,          // a record of link addresses, each may be ""
    Duration,       // min and sec, texts
    Record,         // a record with the fields of Field::inner
    Records,        // a list of such records
    Keyed,          // a record of such records under names of the content's choosing
};

// Required: the fan sees something missing without it. Optional: absent (or "" or false
// for addresses) means none.
enum class Need { Required, Optional };

struct Record;

struct Field {
    std::string_view key;
    Kind kind;
    Need need = Need::Required;
    const Record* inner = nullptr;
    std::span<const std::string_view> choices = {};
};

struct Record {
    std::string_view name;  // what the content team calls it
    std::span<const Field* const> fields;
};

// The parts of a date record.
namespace date {
inline constexpr Field day{"day", Kind::Count}, month{"month", Kind::Count},
    year{"year", Kind::Count}, hour{"hour", Kind::Count}, min{"min", Kind::Count};
}

namespace image {
inline constexpr Field url{"url", Kind::PictureURL}, width{"width", Kind::Count},
    height{"height", Kind::Count};
inline constexpr const Field* all[] = {&url, &width, &height};
inline constexpr Record record{"image", all};
}  // namespace image

namespace news {
inline constexpr Field date{"date", Kind::Date}, image{"image", Kind::Image, Need::Optional},
    title{"title", Kind::Text}, summary{"summary", Kind::Text}, content{"content", Kind::Text},
    webURL{"webURL", Kind::PageURL};
inline constexpr const Field* all[] = {&date, &image, &title, &summary, &content, &webURL};
inline constexpr Record record{"news item", all};
}  // namespace news

namespace event {
namespace place {
inline constexpr Field name{"name", Kind::Text}, street{"street", Kind::Text, Need::Optional},
    neighborhood{"neighborhood", Kind::Text, Need::Optional}, city{"city", Kind::Text},
    state{"state", Kind::Text};
inline constexpr const Field* all[] = {&name, &street, &neighborhood, &city, &state};
inline constexpr Record record{"address", all};
}  // namespace place
inline constexpr Field name{"name", Kind::Text}, date{"date", Kind::EventTime},
    address{"address", Kind::Record, Need::Required, &place::record};
inline constexpr const Field* all[] = {&name, &date, &address};
inline constexpr Record record{"event", all};
}  // namespace event

namespace video {
inline constexpr Field date{"date", Kind::Date}, image{"image", Kind::Image},
    title{"title", Kind::Text}, subTitle{"subTitle", Kind::Text, Need::Optional},
    videoURL{"videoURL", Kind::PageURL};
inline constexpr const Field* all[] = {&date, &image, &title, &subTitle, &videoURL};
inline constexpr Record record{"video", all};
}  // namespace video

namespace photo {
namespace entry {
inline constexpr Field thumbnail{"thumbnail", Kind::Image}, full{"full", Kind::Image};
inline constexpr const Field* all[] = {&thumbnail, &full};
inline constexpr Record record{"photo", all};
}  // namespace entry
inline constexpr Field date{"date", Kind::DateOrText}, image{"image", Kind::Image},
    title{"title", Kind::Text}, images{"images", Kind::Records, Need::Optional, &entry::record};
inline constexpr const Field* all[] = {&date, &image, &title, &images};
inline constexpr Record record{"photo album", all};
}  // namespace photo

namespace duration {
inline constexpr Field min{"min", Kind::Text, Need::Optional},
    sec{"sec", Kind::Text, Need::Optional};
}

namespace song {
inline constexpr Field title{"title", Kind::Text},
    previewURL{"previewURL", Kind::AudioURL, Need::Optional},
    buyMusicURL{"buyMusicURL", Kind::LinkURL, Need::Optional},
    hasLyric{"hasLyric", Kind::Flag, Need::Optional},
    duration{"duration", Kind::Duration, Need::Optional};
inline constexpr const Field* all[] = {&title, &previewURL, &buyMusicURL, &hasLyric, &duration};
inline constexpr Record record{"track", all};
}  // namespace song

namespace album {
inline constexpr Field title{"title", Kind::Text}, artist{"artist", Kind::Text},
    image{"image", Kind::Image}, date{"date", Kind::Date}, barcode{"barcode", Kind::Text},
    musics{"musics", Kind::Records, Need::Required, &song::record},
    buyDigitalAlbumURL{"buyDigitalAlbumURL", Kind::LinkURL, Need::Optional},
    buyDiscURL{"buyDiscURL", Kind::LinkURL, Need::Optional},
    previewURL{"previewURL", Kind::AudioURL, Need::Optional},
    radios{"radios", Kind::Links, Need::Optional}, hasRadio{"HasRadio", Kind::Flag, Need::Optional};
inline constexpr const Field* all[] = {
    &title,      &artist,     &image,  &date,    &barcode, &musics, &buyDigitalAlbumURL,
    &buyDiscURL, &previewURL, &radios, &hasRadio};
inline constexpr Record record{"album", all};
}  // namespace album

namespace discography {
inline constexpr Field album{"album", Kind::Records, Need::Required, &album::record},
    dvd{"dvd", Kind::Records, Need::Required, &album::record},
    single{"single", Kind::Records, Need::Required, &album::record};
inline constexpr const Field* all[] = {&album, &dvd, &single};
inline constexpr Record record{"discography", all};
}  // namespace discography

namespace lyric {
inline constexpr Field title{"title", Kind::Text, Need::Optional},
    author{"author", Kind::Text, Need::Optional}, lyric{"lyric", Kind::Text};
inline constexpr const Field* all[] = {&title, &author, &lyric};
inline constexpr Record record{"lyric", all};
}  // namespace lyric

namespace post {
inline constexpr std::string_view networks[] = {"facebook", "twitter", "instagram"};
inline constexpr Field network{"network", Kind::Choice, Need::Required, nullptr, networks},
    datetime{"datetime", Kind::PostTime}, content{"content", Kind::Text},
    image{"image", Kind::ImageOrEmpty, Need::Optional},
    webURL{"webURL", Kind::LinkURL, Need::Optional};
inline constexpr const Field* all[] = {&network, &datetime, &content, &image, &webURL};
inline constexpr Record record{"post", all};
}  // namespace post

namespace networkProfile {
inline constexpr Field profileName{"profileName", Kind::Text},
    profileHandler{"profileHandler", Kind::Text},
    profileAvatarURL{"profileAvatarURL", Kind::PictureURL};
inline constexpr const Field* all[] = {&profileName, &profileHandler, &profileAvatarURL};
inline constexpr Record record{"network profile", all};
}  // namespace networkProfile

namespace socialFeed {
inline constexpr Field posts{"posts", Kind::Records, Need::Required, &post::record},
    networkInfo{"networkInfo", Kind::Keyed, Need::Required, &networkProfile::record};
inline constexpr const Field* all[] = {&posts, &networkInfo};
inline constexpr Record record{"social feed", all};
}  // namespace socialFeed

namespace otherArtist {
inline constexpr Field name{"name", Kind::Text}, imageURL{"imageURL", Kind::PictureURL},
    appURL{"appURL", Kind::LinkURL, Need::Optional};
inline constexpr const Field* all[] = {&name, &imageURL, &appURL};
inline constexpr Record record{"other artist", all};
}  // namespace otherArtist

namespace profile {
namespace awardCounts {
inline constexpr Field gold{"gold", Kind::Count, Need::Optional},
    platinum{"platinum", Kind::Count, Need::Optional},
    doublePlatinum{"doublePlatinum", Kind::Count, Need::Optional};
inline constexpr const Field* all[] = {&gold, &platinum, &doublePlatinum};
inline constexpr Record record{"awards", all};
}  // namespace awardCounts
inline constexpr Field description{"description", Kind::Text},
    awards{"awards", Kind::Record, Need::Optional, &awardCounts::record},
    image{"image", Kind::Image}, likesFacebook{"likesFacebook", Kind::Count};
inline constexpr const Field* all[] = {&description, &awards, &image, &likesFacebook};
inline constexpr Record record{"profile", all};
}  // namespace profile

namespace featuredAlbum {
inline constexpr Field title{"title", Kind::Text}, subtitle{"subtitle", Kind::Text},
    artist{"artist", Kind::Text}, description{"description", Kind::Text},
    barcode{"barcode", Kind::Text}, buyDiscURL{"buyDiscURL", Kind::LinkURL, Need::Optional},
    buyDigitalAlbumURL{"buyDigitalAlbumURL", Kind::LinkURL, Need::Optional},
    image{"image", Kind::ImageVariants};
inline constexpr const Field* all[] = {
    &title, &subtitle, &artist, &description, &barcode, &buyDiscURL, &buyDigitalAlbumURL, &image};
inline constexpr Record record{"featured album", all};
}  // namespace featuredAlbum

}  // namespace vq::fields
