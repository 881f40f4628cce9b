/*
 * Sends the app's requests to the content service and hands typed results to callbacks. A service
 * method builds its parameters and calls serviceRequest, which adds the fixed ones, and then send
 * sorts the reply into lost connection, HTTP failure, broken JSON, missing envelope or data, which
 * the answers functions turn into records. A lost connection or broken JSON does not complete the
 * call at once: it waits for a retry or for a choice in an alert. Events, radio albums, the last
 * good probe and the Facebook figure are kept between calls.
 */
#include "content/content-client.h"

#include <cmath>
#include <utility>

#include "content/envelope.h"
#include "platform/data/encoding.h"
#include "platform/native/native.h"
#include "platform/net/http.h"
#include "platform/platform.h"
#include "platform/runtime/runtime.h"
#include "support/image-cache.h"
#include "support/log-address.h"

namespace vq {

namespace {

std::string decimal(int n) {
    return std::to_string(n);
}

// Operations whose missing envelope still reaches the caller as result true.
template <class T>
Result<T> ok(T data) {
    return {true, std::move(data), {}};
}

template <class T>
Result<T> failed(const Result<read::Json>& r) {
    return {false, std::nullopt, r.errorMessage};
}

}  // namespace

ContentClient::ContentClient(plat::Platform& platform, ContentClientSettings settings,
                             ImageCache& imageCache, const DebugLog& print)
    : platform_(platform), settings_(std::move(settings)), imageCache_(imageCache), print_(print) {}

ContentClient::~ContentClient() = default;

// Sets these names whatever the caller passed. store and os are erased first so that a blank
// setting means the parameter is not sent, even if the caller supplied one.
void ContentClient::addFixedParams(const std::string& endpoint, Params& params) const {
    params["type"] = endpoint;
    params["user"] = settings_.serverKEY;
    params["password"] = settings_.serverPASS;
    params.erase("store");
    params.erase("os");
    if (!settings_.store.empty()) params["store"] = settings_.store;
    if (!settings_.os.empty()) params["os"] = settings_.os;
}

std::string ContentClient::requestURL(const Params& params) const {
    // Values are escaped so that a content value (a barcode, a lyric key) cannot add parameters.
    std::string query;
    for (const auto& [name, value] : params) {
        if (!query.empty()) query += '&';
        query += plat::urlEscape(name) + '=' + plat::urlEscape(value);
    }
    return settings_.serverURL + '?' + query;
}

// The fixed parameters are added once, here; retries call send with the finished set.
void ContentClient::serviceRequest(const std::string& endpoint, Params params,
                                   Completion onComplete) {
    addFixedParams(endpoint, params);
    send(endpoint, std::move(params), std::move(onComplete));
}

// A reply either completes the caller or holds its callback: with status -1 it waits in
// lastFailed_, and when the answer is not JSON it waits in the alert. The lambda copies endpoint,
// params and onComplete because the reply can come after this function has returned, and a retry
// needs all three.
void ContentClient::send(const std::string& endpoint, Params params, Completion onComplete) {
    if (print_.isOn()) {
        Params shown = params;
        // Masked on a copy, since the request below still needs the real password.
        if (shown.count("password")) shown["password"] = "***";
        print_("serviceRequest " + requestURL(shown));
    }
    auto answer = [this, endpoint, params, onComplete](const plat::HttpResult& r) {
        if (r.isError || r.status != 200) {
            print_("serviceRequest " + endpoint + " failed: " + addressForLog(requestURL(params)) +
                   ": status " + std::to_string(r.status) +
                   (r.errorReason.empty() ? "" : " (" + r.errorReason + ")"));
            // Status -1 is treated as no connection. The request is stored before onConnectionLost
            // runs, so that its handler can already retry it or give it up.
            if (r.status == -1) {
                lastFailed_ = FailedRequest{endpoint, params, onComplete};
                if (onConnectionLost) onConnectionLost();
            } else if (onComplete) {
                // No message: the service was not reached, so nothing it said is known.
                onComplete({false, std::nullopt, {}});
            }
            return;
        }
        Envelope envelope = openEnvelope(endpoint, r.text);
        // A missing envelope is told to the caller at once with the service message, while broken
        // JSON asks the user first.
        switch (envelope.kind) {
            case Envelope::Kind::NotJson:
                print_("serviceRequest " + endpoint + " failed: " +
                       addressForLog(requestURL(params)) + ": the answer is not JSON");
                showBrokenAnswerAlert(endpoint, params, onComplete);
                return;
            case Envelope::Kind::Missing:
                print_("serviceRequest " + endpoint +
                       " failed: " + addressForLog(requestURL(params)) + ": the answer has no \"" +
                       endpoint + "\" envelope");
                if (onComplete) onComplete({false, std::nullopt, kServiceFailedMessage});
                return;
            case Envelope::Kind::Present:
                // This is the one place that reports result true, and it does so with data
                // present, which is why the methods below dereference data after testing result
                // alone.
                if (onComplete) onComplete({true, std::move(envelope.data), {}});
                return;
        }
    };
    platform_.http->request("GET", requestURL(params), {{"Content-Type", "application/json"}}, {},
                            kTimeoutMs, lifetime_.bind(std::move(answer)));
}

// Choices count from 1: the first sends the same request again, so the caller's callback can still
// be answered, and the second asks to exit without calling it. Any other index does nothing.
void ContentClient::showBrokenAnswerAlert(const std::string& endpoint, Params params,
                                          Completion onComplete) {
    platform_.native->showAlert("Oopps", "Houve um problema na comunicação. O que deseja fazer?",
                                {"Tentar novamente", "Tentarei mais tarde"},
                                lifetime_.bind([this, endpoint, params = std::move(params),
                                                onComplete = std::move(onComplete)](int index) {
                                    if (index == 1) send(endpoint, params, onComplete);
                                    if (index == 2) platform_.native->requestExit();
                                }));
}

void ContentClient::retryLastFailedRequest() {
    if (!lastFailed_) return;
    // Taken out: a resend that finds no connection again keeps it anew, and one that
    // answers must not be given up later.
    FailedRequest request = std::move(*std::exchange(lastFailed_, std::nullopt));
    send(request.endpoint, std::move(request.params), std::move(request.onComplete));
}

// Ends the wait of a request held after a lost connection by reporting a failure with no message.
// The slot is emptied before the callback runs, so a callback that sends again and loses the
// connection can store a new request without it being wiped.
void ContentClient::giveUpFailedRequest() {
    if (!lastFailed_) return;
    FailedRequest request = std::move(*std::exchange(lastFailed_, std::nullopt));
    if (request.onComplete) request.onComplete({false, std::nullopt, {}});
}

// Answers true from memory when a probe succeeded less than kProbeCacheSeconds ago, unless force
// is set; the callback then runs before this returns. Otherwise it asks probeURL and answers when
// the reply comes.
void ContentClient::hasInternet(std::function<void(bool connected)> onResult, bool force) {
    auto nowSeconds = [this] {
        // Milliseconds are cut down to whole seconds, so 12900 becomes 12 and ages are compared in
        // whole seconds.
        return static_cast<long long>(std::floor(platform_.runtime->now() / 1000.0));
    };
    if (!force && lastProbeSecond_ && nowSeconds() - *lastProbeSecond_ < kProbeCacheSeconds) {
        if (onResult) onResult(true);
        return;
    }
    platform_.http->request("GET", settings_.probeURL, {}, {}, kTimeoutMs,
                            lifetime_.bind([this, nowSeconds, onResult = std::move(onResult)](
                                               const plat::HttpResult& r) {
                                // Any answer at all, whatever its status, shows that the network is
                                // there.
                                bool connected = !r.isError || r.status > 0;
                                // A failed probe is not remembered, so no later call gets a cached
                                // false.
                                if (connected) lastProbeSecond_ = nowSeconds();
                                if (onResult) onResult(connected);
                            }));
}

void ContentClient::getNews(int num, int page, OnComplete<NewsList> onComplete) {
    serviceRequest("getNews", {{"num", decimal(num)}, {"page", decimal(page)}},
                   [onComplete](const Result<read::Json>& r) {
                       if (!onComplete) return;
                       onComplete(r.result ? ok(answers::news(*r.data)) : failed<NewsList>(r));
                   });
}

void ContentClient::getVideos(int num, int page, OnComplete<VideoList> onComplete) {
    serviceRequest("getVideos", {{"num", decimal(num)}, {"page", decimal(page)}},
                   [onComplete](const Result<read::Json>& r) {
                       if (!onComplete) return;
                       onComplete(r.result ? ok(answers::videos(*r.data)) : failed<VideoList>(r));
                   });
}

// The whole agenda is fetched once, grouped by month and kept, and each call picks one month out
// of it. A month with no events comes back as result true with no data, which callers must tell
// apart from a failure.
void ContentClient::getEvents(YearMonth month, OnComplete<EventList> onComplete) {
    auto monthOf = [month](const EventGrouping& grouping) -> std::optional<EventList> {
        auto it = grouping.find(month);
        if (it == grouping.end()) return std::nullopt;
        return it->second;
    };
    if (events_) {
        if (onComplete) onComplete({true, monthOf(*events_), {}});
        return;
    }
    serviceRequest("getEvents", {{"num", "-1"}},
                   [this, monthOf, onComplete](const Result<read::Json>& r) {
                       // Only a real answer is kept for the run: a failed one, with or without
                       // its envelope, leaves the next visit (the notice's retry) to ask again.
                       EventGrouping got = r.result ? answers::events(*r.data) : EventGrouping{};
                       if (r.result) events_ = got;
                       if (onComplete) onComplete({r.result, monthOf(got), r.errorMessage});
                   });
}

void ContentClient::getPhotos(int num, int page, OnComplete<PhotoAlbumList> onComplete) {
    serviceRequest("getPhotos", {{"num", decimal(num)}, {"page", decimal(page)}},
                   [onComplete](const Result<read::Json>& r) {
                       if (!onComplete) return;
                       // Here a failure arrives with result true, no data and the message, so a
                       // caller must look at data as well as result.
                       if (!r.result) return onComplete({true, std::nullopt, r.errorMessage});
                       onComplete(ok(answers::photos(*r.data)));
                   });
}

void ContentClient::getDiscography(const std::string& media, int num, int page,
                                   OnComplete<Discography> onComplete) {
    serviceRequest(
        "getDiscography", {{"media", media}, {"num", decimal(num)}, {"page", decimal(page)}},
        [onComplete](const Result<read::Json>& r) {
            if (!onComplete) return;
            // A failure is told as one: a list that got nothing keeps what it shows.
            onComplete(r.result ? ok(answers::discography(*r.data)) : failed<Discography>(r));
        });
}

// Page 1 fetches the full album list again and replaces the kept one, and later pages are cut from
// that copy. With num 10, page 3 gives items 21 to 30. A later page asked for before anything is
// kept also fetches.
void ContentClient::getRadiosOnline(int num, int page, OnComplete<AlbumList> onComplete) {
    if (radioAlbums_ && page > 1) {
        if (onComplete) onComplete(ok(pageSlice(*radioAlbums_, num, page)));
        return;
    }
    serviceRequest("getDiscography", {{"num", "-1"}, {"media", "album"}},
                   [this, num, page, onComplete](const Result<read::Json>& r) {
                       // After a failure the albums kept before still serve the pages after.
                       if (!r.result) {
                           if (onComplete) onComplete(failed<AlbumList>(r));
                           return;
                       }
                       // Filtered before slicing, so pages count only albums with radio links and
                       // stay full up to the last one.
                       radioAlbums_ = answers::radioAlbums(*r.data);
                       if (onComplete) onComplete(ok(pageSlice(*radioAlbums_, num, page)));
                   });
}

void ContentClient::getLyric(const std::string& musicid,
                             OnComplete<std::shared_ptr<Lyric>> onComplete) {
    serviceRequest("getLyric", {{"musicid", musicid}}, [onComplete](const Result<read::Json>& r) {
        if (!onComplete) return;
        onComplete(r.result ? ok(answers::lyric(*r.data)) : failed<std::shared_ptr<Lyric>>(r));
    });
}

// Albums without a preview are dropped after the service has answered for the page, so a page can
// hold fewer than num albums, or none, before the list ends.
void ContentClient::getPreviewAlbums(int num, int page, OnComplete<AlbumList> onComplete) {
    serviceRequest(
        "getPreviewAlbums", {{"num", decimal(num)}, {"page", decimal(page)}},
        [onComplete](const Result<read::Json>& r) {
            if (!onComplete) return;
            onComplete(r.result ? ok(answers::previewAlbums(*r.data)) : failed<AlbumList>(r));
        });
}

void ContentClient::getSocialNetworksFeed(int num, int page, OnComplete<PostGroupList> onComplete) {
    serviceRequest(
        "getSocialFeed", {{"num", decimal(num)}, {"page", decimal(page)}},
        [onComplete](const Result<read::Json>& r) {
            if (!onComplete) return;
            // A failed answer is told too, so that the feed can take a pull again.
            onComplete(r.result ? ok(answers::socialFeed(*r.data)) : failed<PostGroupList>(r));
        });
}

void ContentClient::getOtherArtists(OnComplete<OtherArtistList> onComplete) {
    serviceRequest("getOtherArtists", {}, [onComplete](const Result<read::Json>& r) {
        if (!onComplete) return;
        onComplete(r.result ? ok(answers::otherArtists(*r.data)) : failed<OtherArtistList>(r));
    });
}

void ContentClient::getProfile(std::function<void(const ProfileAnswer&)> onLoaded,
                               std::function<void()> onFailed) {
    serviceRequest("getProfile", {}, [this, onLoaded, onFailed](const Result<read::Json>& r) {
        if (!r.result) {
            if (onFailed) onFailed();
            return;
        }
        ProfileAnswer profile = answers::profile(*r.data);
        // Stored before onLoaded so that a handler calling getSocialMediaNumber sees the new
        // figure.
        likesFacebook_ = profile.likesFacebook;
        if (onLoaded) onLoaded(profile);
        if (profile.image && !profile.image->url.empty())
            downloadImage(profile.image->url, {}, plat::Directory::Temporary,
                          profile.image->declaredSize());
    });
}

void ContentClient::getFeaturedAlbum(OnComplete<FeaturedAlbumAnswer> onComplete) {
    serviceRequest("getFeaturedAlbum", {}, [onComplete](const Result<read::Json>& r) {
        if (!onComplete) return;
        onComplete(r.result ? ok(answers::featuredAlbum(*r.data)) : failed<FeaturedAlbumAnswer>(r));
    });
}

// An unknown network, an unset twitterFollowers or a missing figure all give 0, so 0 can also mean
// not known.
double ContentClient::getSocialMediaNumber(std::string_view network) const {
    std::optional<double> number;
    if (network == "Twitter" && twitterFollowers) number = twitterFollowers();
    if (network == "Facebook") number = likesFacebook_;
    return number.value_or(0);
}

// An empty url returns without calling onComplete, so callers must not wait on it.
void ContentClient::downloadImage(const std::string& url, OnImage onComplete, plat::Directory dir,
                                  std::optional<plat::PixelSize> declared) {
    if (url.empty()) return;
    // The callback is told which directory to look in: a Resource request that the cache does not
    // find there is reported as Temporary. This is settled before the fetch, which could change
    // what the cache holds.
    const plat::Directory landsIn =
        dir == plat::Directory::Resource &&
                !imageCache_.has(ImageCache::fileNameFor(url), dir, declared)
            ? plat::Directory::Temporary
            : dir;
    imageCache_.fetch(
        url,
        [url, landsIn, onComplete = std::move(onComplete)](bool ok) {
            if (onComplete) onComplete(ok, url, landsIn);
        },
        dir, declared);
}

}  // namespace vq
