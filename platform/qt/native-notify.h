#pragma once
// Hands a notification to the running instance of the app over a local socket, as a
// tapped notification would reach it.
#include <QObject>
#include <filesystem>
#include <functional>
#include <string>

class QLocalServer;

namespace plat::qt {

// The socket's path: in the user's runtime directory (private to the user), one per app
// and data folder, so two copies with two homes never take each other's notifications.
std::string notifyServerName(const std::string& appName, const std::filesystem::path& dataDir);

// What a second launch without a notification sends: show the window, nothing more.
inline constexpr const char* kShowOnlyPayload = "{}";

// True when a running instance took the payload.
bool sendToRunningInstance(const std::string& serverName, const std::string& payload);

class NotifyServer : public QObject {
    Q_OBJECT
public:
    NotifyServer(const std::string& serverName,
                 std::function<void(const std::string& payload)> onPayload);
    ~NotifyServer() override;
    bool isListening() const;

private:
    void accept();

    QLocalServer* server_;
    std::function<void(const std::string&)> onPayload_;
    int open_ = 0;  // connections not yet closed
};

}  // namespace plat::qt
