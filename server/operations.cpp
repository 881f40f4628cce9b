/*
 * Answers a service operation by turning request parameters into a status and a JSON body.
 * runOperation checks the type and the credentials, looks the operation up in a fixed table, reads
 * the paging if the entry asks for it, and runs the handler. Handlers only read the shared content
 * and return copies, usually cut down by pageOf, and dates are then resolved in that copy. A
 * successful body holds its value under the operation's own name; a failed one holds "error"
 * instead.
 */
#include "server/operations.h"

#include <charconv>
#include <functional>
#include <optional>

namespace vexa {

using nlohmann::json;

namespace {

// Bounds that keep an answer small whatever a client asks for.
constexpr int kMaxNum = 100;
// With both limits the largest offset pageOf computes is 99999 * 100 = 9999900, far from
// overflowing.
constexpr int kMaxPage = 100000;

struct Paging {
    int num = -1;
    int page = 1;
};

// Holds references only, so it must not outlive the runOperation call that builds it.
struct Request {
    const Content& content;
    const Params& params;
    const Date& today;
    Paging paging;
};

// Keeps absent (nullopt) apart from present but empty, so callers that need a real value test for
// both.
std::optional<std::string> param(const Params& params, const std::string& name) {
    auto it = params.find(name);
    if (it == params.end()) return std::nullopt;
    return it->second;
}

// The whole text has to be the number: "-1" passes, while "+5", "5 " and values beyond int give
// nullopt.
std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

OperationResult failure(int status, std::string operation, std::string reason) {
    return {status, std::move(operation), json{{"error", std::move(reason)}}};
}

// Reads num and page; an error text when they are absent (num) or malformed.
std::optional<std::string> readPaging(const Params& params, Paging& paging) {
    auto num = param(params, "num");
    if (!num) return "missing parameter num";
    auto n = parseInt(*num);
    // -1 asks for the whole list; 0 and other negatives are refused. A page sent along with -1 is
    // still checked, though pageOf then ignores it.
    if (!n || (*n != -1 && (*n < 1 || *n > kMaxNum)))
        return "num must be -1 or a whole number from 1 to " + std::to_string(kMaxNum);
    paging.num = *n;
    if (auto page = param(params, "page")) {
        auto p = parseInt(*page);
        if (!p || *p < 1 || *p > kMaxPage)
            return "page must be a whole number from 1 to " + std::to_string(kMaxPage);
        paging.page = *p;
    }
    return std::nullopt;
}

// Missing, mistyped or empty fields count as no preview, so uneven content does not throw here.
bool hasAnyPreview(const json& album) {
    auto musics = album.find("musics");
    if (musics == album.end() || !musics->is_array()) return false;
    for (const json& song : *musics) {
        auto url = song.find("previewURL");
        if (url != song.end() && url->is_string() && !url->get<std::string>().empty()) return true;
    }
    return false;
}

using Handler = std::function<OperationResult(Request&)>;

// paged makes runOperation validate num and page before the handler runs; without it the handler
// must not rely on them.
struct Operation {
    bool paged;
    Handler handler;
};

OperationResult ok(const std::string& name, json value) {
    return {200, name, json{{name, std::move(value)}}};
}

// Built once, on the first call, and shared afterwards. Handlers keep no state of their own and
// take everything from the Request. Each name appears as the key and again in ok(), and the two
// must match for the envelope to carry the requested name.
const std::map<std::string, Operation>& operations() {
    static const std::map<std::string, Operation> table = {
        {"getNews",
         {true,
          [](Request& r) {
              return ok("getNews", pageOf(r.content.news, r.paging.num, r.paging.page));
          }}},
        {"getVideos",
         {true,
          [](Request& r) {
              return ok("getVideos", pageOf(r.content.videos, r.paging.num, r.paging.page));
          }}},
        {"getEvents",
         {true,
          [](Request& r) {
              return ok("getEvents", pageOf(r.content.events, r.paging.num, r.paging.page));
          }}},
        {"getPhotos",
         {true,
          [](Request& r) {
              return ok("getPhotos", pageOf(r.content.photos, r.paging.num, r.paging.page));
          }}},
        {"getDiscography",
         {true,
          [](Request& r) -> OperationResult {
              auto media = param(r.params, "media");
              if (media && *media != "album" && *media != "dvd" && *media != "single")
                  return failure(400, "getDiscography", "media must be album, dvd or single");
              json value = json::object();
              // The asked-for list is paged; the other two come back empty.
              for (const char* kind : {"album", "dvd", "single"}) {
                  // Without media each list is paged separately, so num=2 returns up to two of
                  // each kind. The content must hold all three keys, since operator[] on a const
                  // json does not tolerate a missing one.
                  value[kind] = !media || *media == kind ? pageOf(r.content.discography[kind],
                                                                  r.paging.num, r.paging.page)
                                                         : json::array();
              }
              return ok("getDiscography", std::move(value));
          }}},
        {"getLyric",
         {false,
          [](Request& r) -> OperationResult {
              auto id = param(r.params, "musicid");
              if (!id || id->empty()) return failure(400, "getLyric", "missing parameter musicid");
              auto it = r.content.lyrics.find(*id);
              // No lyric for the key: the envelope holds false, which clients read as none.
              return ok("getLyric", it != r.content.lyrics.end() ? *it : json(false));
          }}},
        {"getPreviewAlbums",
         {true,
          [](Request& r) {
              json albums = json::array();
              // Filters before paging, so pages count only albums with a preview: if 3 of 5 have
              // one, num=2 and page=2 returns the third.
              for (const json& album : r.content.discography["album"]) {
                  if (hasAnyPreview(album)) albums.push_back(album);
              }
              return ok("getPreviewAlbums", pageOf(albums, r.paging.num, r.paging.page));
          }}},
        {"getSocialFeed",
         {true,
          [](Request& r) {
              // Only the posts are paged; networkInfo comes whole with every page.
              return ok(
                  "getSocialFeed",
                  json{{"posts", pageOf(r.content.social["posts"], r.paging.num, r.paging.page)},
                       {"networkInfo", r.content.social["networkInfo"]}});
          }}},
        {"getOtherArtists",
         {false, [](Request& r) { return ok("getOtherArtists", r.content.otherArtists); }}},
        {"getProfile", {false, [](Request& r) { return ok("getProfile", r.content.profile); }}},
        {"getFeaturedAlbum",
         {false, [](Request& r) { return ok("getFeaturedAlbum", r.content.featuredAlbum); }}},
    };
    return table;
}

}  // namespace

// Expects page to be at least 1, as readPaging ensures, because page - 1 is converted to an
// unsigned type.
json pageOf(const json& list, int num, int page) {
    if (!list.is_array()) return json::array();
    if (num == -1) return list;
    json slice = json::array();
    // For num=10 and page=3 this is 20, so a list of 23 yields its last three entries. A page past
    // the end yields an empty array, not an error.
    size_t first = static_cast<size_t>(page - 1) * static_cast<size_t>(num);
    for (size_t i = first; i < list.size() && i < first + static_cast<size_t>(num); ++i)
        slice.push_back(list[i]);
    return slice;
}

OperationResult runOperation(const Content& content, const Params& params, const Settings& settings,
                             const Date& today) {
    auto type = param(params, "type");
    if (!type || type->empty()) return failure(400, "", "missing parameter type");
    // A missing parameter is nullopt, which equals no string, so it is refused like a wrong one.
    // Checking before the lookup means that a caller without credentials gets 403 for known and
    // unknown operations alike.
    if (param(params, "user") != settings.serverKey ||
        param(params, "password") != settings.serverPass)
        return failure(403, *type, "invalid credentials");

    auto it = operations().find(*type);
    // An unknown operation is answered like a failed one: an object without the envelope.
    if (it == operations().end()) return {200, *type, json{{"error", "unknown operation"}}};

    Request request{content, params, today, {}};
    if (it->second.paged) {
        if (auto error = readPaging(params, request.paging)) return failure(400, *type, *error);
    }
    OperationResult result = it->second.handler(request);
    // Runs after paging, so only the entries being returned are worked on, and the loaded content
    // stays unchanged for calls with another today.
    resolveDates(result.body, today);
    return result;
}

}  // namespace vexa
