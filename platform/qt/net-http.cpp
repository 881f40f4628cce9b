/*
 * Sends requests and downloads through one QNetworkAccessManager and hands each outcome to post_
 * instead of calling the completion directly. Both check the address, arm a timeout and classify
 * the finished reply with outcomeOf. A request then passes on the body whatever the status, while
 * a download accepts only 2xx and streams the body into a temporary file that is renamed at the
 * end. The reasons for an abort travel in shared flags set before abort(), because abort() emits
 * finished and the finish handler reads them there.
 */
#include "platform/qt/net-http.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

namespace plat::qt {

namespace {

QUrl parseAddress(const std::string& url) {
    QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()) return {};
    const QString scheme = parsed.scheme().toLower();
    if (scheme != "http" && scheme != "https") return {};
    return parsed;
}

// These errors are reported with status -1, unlike the other failures, which carry 0 or the HTTP
// status received.
bool isNoConnection(QNetworkReply::NetworkError e) {
    switch (e) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            return true;
        default:
            return false;
    }
}

bool isTls(QNetworkReply::NetworkError e) {
    return e == QNetworkReply::SslHandshakeFailedError;
}

// Reading a large answer (a list of thousands) leaves the pages of its parsed form free
// but held by the heap, the resident size of the app for good: they go back to the system.
constexpr std::size_t kLargeBody = 512 * 1024;
void returnFreedMemory(std::size_t bodySize) {
#if defined(__GLIBC__)
    // malloc_trim is glibc's own, hence the guard; a body of 524288 bytes or more triggers it.
    if (bodySize >= kLargeBody) malloc_trim(0);
#else
    (void)bodySize;
#endif
}

// The status and failure of a finished reply. An HTTP status, whatever its value, is
// an answer and not a transport error.
struct Outcome {
    bool isError = false;
    int status = -1;
    std::string reason;
};

Outcome outcomeOf(QNetworkReply* reply, bool timedOut) {
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Checked first, since our own abort also leaves an error on the reply. A timeout after the
    // headers of a 200 keeps the 200; before them the status is 0.
    if (timedOut) return {true, statusAttr.isValid() ? statusAttr.toInt() : 0, HttpError::kTimeout};
    // A 404 sets a Qt error too, yet ends here as {false, 404}. A peer that closed early is
    // excluded: its 200 may have only part of the body, so it falls through to kTransport.
    if (statusAttr.isValid() && reply->error() != QNetworkReply::RemoteHostClosedError)
        return {false, statusAttr.toInt(), {}};
    const auto e = reply->error();
    if (e == QNetworkReply::NoError) return {false, statusAttr.toInt(), {}};
    if (isNoConnection(e)) return {true, -1, HttpError::kNoConnection};
    if (isTls(e)) return {true, 0, HttpError::kTls};
    return {true, statusAttr.isValid() ? statusAttr.toInt() : 0, HttpError::kTransport};
}

// Aborts the reply when it has not finished in time; the flag tells the finish
// handler that the abort was ours.
std::shared_ptr<bool> armTimeout(QNetworkReply* reply, int timeoutMs) {
    // Shared because the timer's handler and the finish handler both outlive this call. With
    // timeoutMs of 0 or less no timer is made and the flag stays false.
    auto timedOut = std::make_shared<bool>(false);
    if (timeoutMs > 0) {
        // A child of the reply, so it is deleted with it and cannot fire on a dead one.
        auto* timer = new QTimer(reply);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
            *timedOut = true;
            reply->abort();
        });
        timer->start(timeoutMs);
    }
    return timedOut;
}

}  // namespace

NetHttp::NetHttp(Post post, DownloadLimits limits)
    : post_(std::move(post)),
      limits_(limits),
      manager_(std::make_unique<QNetworkAccessManager>()) {}

NetHttp::~NetHttp() {
    // Replies still running are dropped without completions: their owner is gone.
    for (QNetworkReply* reply : manager_->findChildren<QNetworkReply*>()) {
        // Disconnected first: abort() emits finished, and the handler would otherwise post a
        // completion from a client being destroyed.
        reply->disconnect();
        reply->abort();
    }
}

void NetHttp::request(const std::string& method, const std::string& url, const HttpHeaders& headers,
                      const std::string& body, int timeoutMs, Completion onComplete) {
    const QUrl address = parseAddress(url);
    if (address.isEmpty()) {
        // A bad address is reported through post_ as well, so callers get every outcome by the
        // same route.
        post_([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete({true, 0, {}, HttpError::kBadAddress});
        });
        return;
    }
    QNetworkRequest req(address);
    // Upper case before the comparisons below, so "get" is treated as GET.
    const QByteArray verb = QByteArray::fromStdString(method).toUpper();
    // Only a GET follows redirects, and not from https to http. For other verbs a 302 comes back
    // to the caller as the answer.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     verb == "GET" ? QNetworkRequest::NoLessSafeRedirectPolicy
                                   : QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : headers)
        req.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

    // A GET with a body takes the custom route, since get(req) would drop the body.
    QNetworkReply* reply =
        body.empty() && verb == "GET"
            ? manager_->get(req)
            : manager_->sendCustomRequest(req, verb, QByteArray::fromStdString(body));
    auto timedOut = armTimeout(reply, timeoutMs);
    ++inFlight_;
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [this, reply, timedOut, onComplete = std::move(onComplete)]() mutable {
                         --inFlight_;
                         const Outcome o = outcomeOf(reply, *timedOut);
                         // An aborted reply is closed, so it is read only while open and gives an
                         // empty text otherwise.
                         HttpResult result{
                             o.isError, o.status,
                             reply->isOpen() ? reply->readAll().toStdString() : std::string(),
                             o.reason};
                         // Deleted later because this handler still runs inside the reply's own
                         // signal.
                         reply->deleteLater();
                         post_([result = std::move(result), onComplete = std::move(onComplete)] {
                             if (onComplete) onComplete(result);
                             // After the completion, so that memory it freed while reading the
                             // answer can go back too.
                             returnFreedMemory(result.text.size());
                         });
                     });
}

void NetHttp::download(const std::string& url, const std::filesystem::path& dir,
                       const std::string& fileName, DownloadCompletion onComplete) {
    auto fail = [this](DownloadCompletion done, int status, const char* reason) {
        post_([done = std::move(done), status, reason] {
            if (done) done({true, status, {}, reason});
        });
    };
    const QUrl address = parseAddress(url);
    if (address.isEmpty()) return fail(std::move(onComplete), 0, HttpError::kBadAddress);
    // The name must stay inside dir.
    const std::filesystem::path name(fileName);
    // "a/b" and "/b" have a parent path; "." and ".." do not and need their own test.
    if (fileName.empty() || name.has_parent_path() || name == "." || name == "..")
        return fail(std::move(onComplete), 0, HttpError::kFile);

    const std::filesystem::path target = dir / name;
    // Written to a new file of the folder, then renamed over the name: the entry itself
    // is replaced, whatever it was. (A save file would write through a link placed there.)
    auto file = std::make_shared<QTemporaryFile>(
        QString::fromStdString((dir / ("." + fileName + ".XXXXXX")).string()));
    // The temporary lies in dir itself, so the final rename stays within one folder. It removes
    // itself when the last handler holding it is gone, which cleans up after a failure.
    if (!file->open()) return fail(std::move(onComplete), 0, HttpError::kFile);

    QNetworkRequest req(address);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_->get(req);
    auto timedOut = armTimeout(reply, limits_.timeoutMs);
    auto writeFailed = std::make_shared<bool>(false);
    auto tooLarge = std::make_shared<bool>(false);
    const std::int64_t maxBytes = limits_.maxBytes;
    ++inFlight_;
    // Refused as soon as the announced length says so, or once the bytes pass the cap.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge, maxBytes] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, file, writeFailed, tooLarge, maxBytes] {
                         const QByteArray chunk = reply->readAll();
                         // Tested before writing: with a cap of 100, 90 bytes on file and a chunk
                         // of 20, nothing more is written. Exactly 100 is allowed.
                         if (file->size() + chunk.size() > maxBytes) {
                             *tooLarge = true;
                             reply->abort();
                         } else if (file->write(chunk) != chunk.size()) {
                             *writeFailed = true;
                             reply->abort();
                         }
                     });
    QObject::connect(
        reply, &QNetworkReply::finished, reply,
        [this, reply, file, target, timedOut, writeFailed, tooLarge, maxBytes,
         onComplete = std::move(onComplete)]() mutable {
            --inFlight_;
            Outcome o = outcomeOf(reply, *timedOut);
            // Unlike in request(), a 404 is an error here, so its page is not saved as the file.
            if (!o.isError && (o.status < 200 || o.status > 299))
                o = {true, o.status, HttpError::kStatus};
            // After our own abort outcomeOf can still report a plain 200, so the flags must
            // override it.
            if (*writeFailed) o = {true, o.status, HttpError::kFile};
            if (*tooLarge) o = {true, o.status, HttpError::kTooLarge};
            // A reply cut short by the peer can still finish without an error when the
            // length was not announced; a short body against Content-Length is caught here.
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (!o.isError) {
                // Bytes may still be waiting that readyRead did not deliver; they pass the same
                // cap and write checks.
                const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
                if (file->size() + rest.size() > maxBytes)
                    o = {true, o.status, HttpError::kTooLarge};
                else if (file->write(rest) != rest.size())
                    o = {true, o.status, HttpError::kFile};
                const bool decoded = reply->hasRawHeader("Content-Encoding");
                // A body with a Content-Encoding may be stored unpacked, so its size proves
                // nothing. Otherwise 600 bytes against an announced 1000 is a transport error.
                if (!o.isError && !decoded && length.isValid() &&
                    file->size() != length.toLongLong())
                    o = {true, o.status, HttpError::kTransport};
            }
            DownloadResult result{o.isError, o.status, {}, o.reason};
            if (!o.isError) {
                std::error_code renamed;
                if (file->flush()) {
                    file->close();
                    std::filesystem::rename(file->fileName().toStdString(), target, renamed);
                }
                // Still open means the flush failed and no rename was tried; both cases end as
                // kFile.
                if (!file->isOpen() && !renamed) {
                    // The file now bears the target name and is the caller's to keep.
                    file->setAutoRemove(false);
                    result.path = target;
                } else {
                    result = {true, o.status, {}, HttpError::kFile};
                }
            }
            reply->deleteLater();
            post_([result = std::move(result), onComplete = std::move(onComplete)] {
                if (onComplete) onComplete(result);
            });
        });
}

}  // namespace plat::qt
