// "--notify" hands a notification to the running instance over a local socket; the
// push client's open handler receives it as a tapped notification.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "native-fixture.h"
#include "platform/data/json.h"
#include "platform/files/files.h"
#include "platform/qt/application.h"
#include "platform/qt/native-services.h"

namespace plat::test {
namespace {

// Runs the real notification service on the fixture's runtime and display. The fixture is a base
// class, so its folder, runtime and display exist before the members built on them and outlive the
// service.
class QtNotifyTest : public ::testing::Test, public NativeFixture {
protected:
    void SetUp() override {
        // Qt needs its application object before the process id is asked for and before the
        // service is made.
        qt::ensureApplication(true);
        // The process id and test name make the name unique, so tests running side by side do not
        // answer each other's notifications.
        appName_ = "Notify Test " + std::to_string(QCoreApplication::applicationPid()) + " " +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        services_ = std::make_unique<qt::NativeServices>(
            runtime, display, files_,
            qt::NativeServices::Options{appName_, (dir / "pictures").string()});
        services_->push().init("app-id", "123",
                               [this](const std::string&, const Json& data, bool active) {
                                   // Both lists grow together, so the same index in each belongs
                                   // to one notification.
                                   opened_.push_back(data);
                                   active_.push_back(active);
                               });
    }

    // Two clocks have to move: Qt's events carry the socket traffic, and the runtime's virtual
    // time drives what waits for a frame. The limit of ten seconds is real time. The condition is
    // asked once more at the end, so success at the last moment still counts.
    bool pumpUntil(const std::function<bool()>& done) {
        QElapsedTimer limit;
        limit.start();
        while (!done() && limit.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            runtime.advance(Runtime::kFrameMs);
        }
        return done();
    }

    bool handOver(const std::string& payload) {
        return qt::handOverNotification(appName_, files_.dir(Directory::Documents), payload);
    }

    std::string appName_;
    Files files_{{dir / "docs", dir / "tmp", dir / "res"}};
    std::unique_ptr<qt::NativeServices> services_;
    std::vector<Json> opened_;
    std::vector<bool> active_;
};

// Handing over succeeds when a running instance takes the payload, whatever its content, and fails
// when nobody listens. What reaches the open handler is a separate matter, checked by the size of
// the list.
TEST_F(QtNotifyTest, ANotificationReachesTheRunningInstance) {
    EXPECT_FALSE(handOver(R"({"agenda": true})"));  // nobody listens yet
    services_->listenForNotifications();
    // Set before the handover, because the handler is told whether the app was active.
    services_->systemEvents().setActive(false);
    ASSERT_TRUE(handOver(R"({"agenda": true})"));
    ASSERT_TRUE(pumpUntil([&] { return !opened_.empty(); }));
    EXPECT_EQ(opened_[0], (Json{{"agenda", true}}));
    EXPECT_FALSE(active_[0]);

    ASSERT_TRUE(handOver("not json"));  // taken, then ignored
    // A second launch without a notification only brings this one forward.
    ASSERT_TRUE(handOver(qt::kShowOnlyPayload));
    ASSERT_TRUE(handOver(R"({"message": "Oi", "additionalData": {"videos": 1}})"));
    // Three payloads were taken but only the last is a notification, so the list grows from one to
    // two.
    ASSERT_TRUE(pumpUntil([&] { return opened_.size() == 2; }));
    // With additionalData present the handler gets only that part, whereas the first payload,
    // which had none, arrived whole.
    EXPECT_EQ(opened_[1], (Json{{"videos", 1}}));
}

// The name depends on the app and on its data folder, so two instances with different folders do
// not hear each other. It must also be short enough for a socket address, whatever the length of
// the folders involved.
TEST_F(QtNotifyTest, TheSocketBelongsToOneDataFolderInTheRuntimeDirectory) {
    const std::filesystem::path docs = files_.dir(Directory::Documents);
    const std::string mine = qt::notifyServerName(appName_, docs);
    const std::string runtime =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
    ASSERT_FALSE(runtime.empty());
    EXPECT_EQ(std::filesystem::path(mine).parent_path(), std::filesystem::path(runtime));
    EXPECT_EQ(qt::notifyServerName(appName_, docs / "." / ""), mine);  // the same folder
    EXPECT_NE(qt::notifyServerName(appName_, dir / "other-home"), mine);
    // A long folder name still fits a socket address.
    EXPECT_LT(qt::notifyServerName(appName_, dir / std::string(300, 'x')).size(), 108u);
    // So does a runtime folder too deep for one, in the temporary folder then.
    const QByteArray deep = QByteArray::fromStdString((dir / std::string(120, 'r')).string());
    const QByteArray was = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", deep);
    const std::string fallback = qt::notifyServerName(appName_, docs);
    // The environment belongs to the whole process, so it is put back before the service listens
    // and the launches below work out their names.
    qputenv("XDG_RUNTIME_DIR", was);
    EXPECT_LT(fallback.size(), 108u) << fallback;
    // The temporary folder is shared between users, so the user id keeps their sockets apart.
    EXPECT_NE(fallback.find(std::to_string(::getuid())), std::string::npos) << fallback;

    // Another data folder's launch finds nobody, though this one listens.
    services_->listenForNotifications();
    EXPECT_FALSE(qt::handOverNotification(appName_, dir / "other-home", R"({"news": true})"));
    ASSERT_TRUE(handOver(R"({"photos": true})"));
    ASSERT_TRUE(pumpUntil([&] { return !opened_.empty(); }));
    EXPECT_EQ(opened_, (std::vector<Json>{Json{{"photos", true}}}));
}

// Forty clients connect and stay silent. Keeping the sockets in the list stops the client side
// from closing them, so every drop counted here is the server's doing. A real notification must
// still get through afterwards.
TEST_F(QtNotifyTest, HeldConnectionsAreCappedAndDropped) {
    services_->listenForNotifications();
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < 40; ++i) {
        held.push_back(std::make_unique<QLocalSocket>());
        held.back()->connectToServer(QString::fromStdString(
            qt::notifyServerName(appName_, files_.dir(Directory::Documents))));
    }
    auto stillOpen = [&] {
        int open = 0;
        // The comparison adds 1 for each socket still connected and 0 for the others.
        for (auto& s : held) open += s->state() == QLocalSocket::ConnectedState;
        return open;
    };
    // Past the cap at once, then every one that sends nothing.
    EXPECT_TRUE(pumpUntil([&] { return stillOpen() <= 8; }));
    EXPECT_TRUE(pumpUntil([&] { return stillOpen() == 0; }));
    ASSERT_TRUE(handOver(R"({"agenda": true})"));
    ASSERT_TRUE(pumpUntil([&] { return !opened_.empty(); }));
    EXPECT_EQ(opened_[0], (Json{{"agenda", true}}));
}

// Closing the descriptor does not delete the socket file, so the name is taken although nobody
// answers on it. A handover must then fail instead of waiting, and listening must replace the
// stale file.
TEST_F(QtNotifyTest, ASocketLeftByACrashedInstanceIsTakenOver) {
    // A socket file bound and never removed, as a killed process leaves it.
    const std::string path = qt::notifyServerName(appName_, files_.dir(Directory::Documents));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Checked before the copy so that the path cannot run past the array. The address starts
    // zeroed, so the copied path is terminated.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(handOver(R"({"news": true})"));

    services_->listenForNotifications();
    ASSERT_TRUE(handOver(R"({"news": true})"));
    ASSERT_TRUE(pumpUntil([&] { return !opened_.empty(); }));
}

}  // namespace
}  // namespace plat::test
