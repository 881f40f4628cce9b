// The window's life on the desktop as the phone's suspend and resume events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWindow>

#include "native-fixture.h"
#include "platform/qt/application.h"
#include "platform/qt/native-system-events.h"

namespace plat::test {
namespace {

class QtSystemEventsTest : public ::testing::Test, public NativeFixture {
protected:
    void SetUp() override {
        qt::ensureApplication(true);
        bridge_ = std::make_unique<qt::SystemEventBridge>(native);
        // Only the type is kept, in order of arrival, so comparing heard_ with a list also catches
        // a repeated event.
        native.addSystemEventListener([this](const SystemEvent& e) { heard_.push_back(e.type); });
    }

    // Members of this class are destroyed before its bases, so the bridge goes while the native it
    // was built on still exists.
    std::unique_ptr<qt::SystemEventBridge> bridge_;
    std::vector<std::string> heard_;
};

TEST_F(QtSystemEventsTest, OnlyLosingTheScreenSuspends) {
    using V = std::vector<std::string>;
    // One bridge takes the steps in turn, so a row depends on those above it: Inactive is silent
    // in the first row but brings a resume in the last, because a suspend came between. Suspended
    // after Hidden adds no second suspend.
    const struct {
        Qt::ApplicationState state;
        V heard;  // all events so far
    } steps[] = {
        {Qt::ApplicationInactive, {}},  // another window took the focus: still on screen
        {Qt::ApplicationActive, {}},
        {Qt::ApplicationHidden, {"applicationSuspend"}},
        {Qt::ApplicationSuspended, {"applicationSuspend"}},
        {Qt::ApplicationInactive, {"applicationSuspend", "applicationResume"}},
    };
    for (const auto& s : steps) {
        bridge_->applicationStateChanged(s.state);
        EXPECT_EQ(heard_, s.heard) << "after state " << int(s.state);
    }
}

TEST_F(QtSystemEventsTest, MinimisingTheWindowSuspendsAndRestoringResumes) {
    QWindow window;
    bridge_->watchWindow(&window);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard_.empty());

    window.showMinimized();
    // Events are pumped before heard_ is read, because the state change may reach the window
    // through the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(heard_, (std::vector<std::string>{"applicationSuspend"}));
    EXPECT_FALSE(bridge_->isActive());

    window.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard_, (std::vector<std::string>{"applicationSuspend", "applicationResume"}));
    EXPECT_TRUE(bridge_->isActive());
}

}  // namespace
}  // namespace plat::test
