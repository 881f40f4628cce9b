#include "platform/qt/native-notify.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include "platform/runtime/log.h"

namespace plat::qt {

namespace {

constexpr int kConnectMs = 500;
constexpr int kWriteMs = 2000;
constexpr qint64 kMaxPayload = 64 * 1024;    // a notification is small; refuse floods
constexpr std::size_t kSocketPathMax = 108;  // sockaddr_un's sun_path
// A sender writes its payload and closes at once: more connections than this open at a
// time, or one held longer, is someone holding them, and each costs memory.
constexpr int kMaxConnections = 8;
constexpr int kHoldMs = 2000;

}  // namespace

std::string notifyServerName(const std::string& appName, const std::filesystem::path& dataDir) {
    // $XDG_RUNTIME_DIR, or a private folder Qt makes when the session has none.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    std::string name;
    for (char c : appName) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name.push_back(plain ? c : '_');
    }
    // A digest keeps the path within a socket address's 108 bytes whatever the folder.
    std::error_code ec;
    const std::filesystem::path data = std::filesystem::weakly_canonical(dataDir, ec);
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString((ec ? dataDir : data).string()),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    const std::string file = name.substr(0, 32) + "-" + digest.toStdString() + ".notify";
    const std::string path = (dir + "/").toStdString() + file;
    if (path.size() < kSocketPathMax) return path;
    // A runtime folder too deep for a socket address: the shared temporary folder, with
    // the user in the name (the socket itself is the user's alone).
    return (QDir::tempPath() + "/").toStdString() + "vq-" + std::to_string(::getuid()) + "-" + file;
}

bool sendToRunningInstance(const std::string& serverName, const std::string& payload) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(serverName));
    if (!socket.waitForConnected(kConnectMs)) {
        return false;
    }
    socket.write(payload.data(), static_cast<qint64>(payload.size()));
    if (!socket.waitForBytesWritten(kWriteMs)) {
        return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kWriteMs);
    }
    return true;
}

NotifyServer::NotifyServer(const std::string& serverName,
                           std::function<void(const std::string&)> onPayload)
    : server_(new QLocalServer(this)), onPayload_(std::move(onPayload)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(serverName);
    if (!server_->listen(name)) {
        // A socket left by an instance that crashed: nobody answers on it.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (!probe.waitForConnected(kConnectMs)) {
            QLocalServer::removeServer(name);
            server_->listen(name);
        }
    }
    if (!server_->isListening()) {
        log("notify: cannot listen on ", serverName, ": ", server_->errorString().toStdString());
    }
    connect(server_, &QLocalServer::newConnection, this, &NotifyServer::accept);
}

NotifyServer::~NotifyServer() = default;

bool NotifyServer::isListening() const {
    return server_->isListening();
}

void NotifyServer::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (open_ >= kMaxConnections) {
            log("notify: too many connections, one refused");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++open_;
        connect(socket, &QObject::destroyed, this, [this] { --open_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<std::string>();
        QTimer::singleShot(kHoldMs, socket, [socket, buffer] {
            log("notify: a connection held too long, dropped");
            buffer->clear();
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            const QByteArray chunk = socket->readAll();
            if (static_cast<qint64>(buffer->size()) + chunk.size() > kMaxPayload) {
                log("notify: payload too large, dropped");
                buffer->clear();
                socket->abort();
                return;
            }
            buffer->append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            buffer->append(socket->readAll().toStdString());
            if (!buffer->empty() && onPayload_) {
                onPayload_(*buffer);
            }
        });
    }
}

}  // namespace plat::qt
