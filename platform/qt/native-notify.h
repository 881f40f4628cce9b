#pragma once
// Hands a notification to the running instance of the app over a local socket, as a
// tapped notification would reach it.
#include <QObject>
#include <functional>
#include <string>

class QLocalServer;

namespace plat::qt {

// One name per user and app, so two users' instances never meet.
std::string notifyServerName(const std::string& appName);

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
