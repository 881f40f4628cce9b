#pragma once
// The content-service client: one GET per operation, answers turned into typed records.
// A request that finds no connection is kept for retryLastFailedRequest and reported
// through onConnectionLost, which start-up wires to the connection-lost screen.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/answers.h"
#include "content/result.h"
#include "platform/files/directory.h"
#include "support/debug-log.h"
#include "support/lifetime.h"

namespace plat {
struct Platform;
}

namespace vq {

class ImageCache;

// What every request carries: the service's address and credentials, the probe page, and
// the device's store and system ("store" is left out when empty).
struct ContentClientSettings {
    std::string serverURL, serverKEY, serverPASS, probeURL;
    std::string store, os;
};

class ContentClient {
public:
    // Parameter values in their text form; numbers in decimal.
    using Params = std::map<std::string, std::string>;
    using Completion = std::function<void(const Result<read::Json>&)>;
    template <class T>
    using OnComplete = std::function<void(const Result<T>&)>;
    using OnImage = std::function<void(bool ok, const std::string& url, plat::Directory dir)>;

    static constexpr int kTimeoutMs = 30000;
    static constexpr int kProbeCacheSeconds = 5;

    ContentClient(plat::Platform& platform, ContentClientSettings settings, ImageCache& imageCache,
                  const DebugLog& print);
    ~ContentClient();
    ContentClient(const ContentClient&) = delete;
    ContentClient& operator=(const ContentClient&) = delete;

    // Sends operation `endpoint`; onComplete sees the envelope's value, or result false
    // when the answer lacked it. Transport failures never call back.
    void serviceRequest(const std::string& endpoint, Params params, Completion onComplete);

    // Probes the connection; a success within the last 5 seconds answers at once unless forced.
    void hasInternet(std::function<void(bool connected)> onResult, bool force = false);
    // Resends the last request that found no connection; nothing when there is none.
    void retryLastFailedRequest();
    // Ends the kept request as a failed one, for a user who left the connection-lost screen
    // without a retry: its screen shows its failure instead of waiting for good.
    void giveUpFailedRequest();
    bool hasFailedRequest() const { return lastFailed_.has_value(); }
    // The port start-up wires to the connection-lost screen: called when a request found
    // no connection, after it was kept for the retry.
    std::function<void()> onConnectionLost;

    void getNews(int num, int page, OnComplete<NewsList> onComplete);
    void getVideos(int num, int page, OnComplete<VideoList> onComplete);
    // Asks the service once per run; later months come from memory.
    void getEvents(YearMonth month, OnComplete<EventList> onComplete);
    void getPhotos(int num, int page, OnComplete<PhotoAlbumList> onComplete);
    void getDiscography(const std::string& media, int num, int page,
                        OnComplete<Discography> onComplete);
    // Page 1 fetches the whole album list; later pages slice the kept list.
    void getRadiosOnline(int num, int page, OnComplete<AlbumList> onComplete);
    void getLyric(const std::string& musicid, OnComplete<std::shared_ptr<Lyric>> onComplete);
    void getPreviewAlbums(int num, int page, OnComplete<AlbumList> onComplete);
    // Not called back when the answer lacked its envelope.
    void getSocialNetworksFeed(int num, int page, OnComplete<PostGroupList> onComplete);
    void getOtherArtists(OnComplete<OtherArtistList> onComplete);
    // onLoaded fills the app-wide profile; the photo goes into the image cache. onFailed
    // hears of an answer that failed (the profile itself then changes nothing).
    void getProfile(std::function<void(const ProfileAnswer&)> onLoaded,
                    std::function<void()> onFailed = {});
    void getFeaturedAlbum(OnComplete<FeaturedAlbumAnswer> onComplete);

    // "Twitter": the artist's followers; "Facebook": the page's likes; otherwise 0.
    double getSocialMediaNumber(std::string_view network) const;
    // Where the Twitter client reports the artist's follower count.
    std::function<std::optional<double>()> twitterFollowers;

    // Brings the picture into the image cache (dir: the temporary directory by default).
    // declared: the size the content gives the picture, which the cached file is held to.
    void downloadImage(const std::string& url, OnImage onComplete,
                       plat::Directory dir = plat::Directory::Temporary,
                       std::optional<plat::PixelSize> declared = {});

    const ContentClientSettings& settings() const { return settings_; }
    // New addresses or credentials for the requests from now on (tests move the service).
    void setSettings(ContentClientSettings settings) { settings_ = std::move(settings); }

    // The address a request goes to, with its parameters percent-encoded.
    std::string requestURL(const Params& params) const;

private:
    struct FailedRequest {
        std::string endpoint;
        Params params;
        Completion onComplete;
    };

    void addFixedParams(const std::string& endpoint, Params& params) const;
    // A transport error other than no connection, or a status other than 200, reaches the
    // caller as result false, as a missing envelope does: no screen waits for good.
    void send(const std::string& endpoint, Params params, Completion onComplete);
    void showBrokenAnswerAlert(const std::string& endpoint, Params params, Completion onComplete);

    plat::Platform& platform_;
    ContentClientSettings settings_;
    ImageCache& imageCache_;
    const DebugLog& print_;
    std::optional<FailedRequest> lastFailed_;
    std::optional<long long> lastProbeSecond_;
    std::optional<EventGrouping> events_;
    std::optional<AlbumList> radioAlbums_;
    std::optional<double> likesFacebook_;
    Lifetime lifetime_;  // completions that outlive the client do nothing
};

}  // namespace vq
