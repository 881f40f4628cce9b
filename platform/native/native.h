#pragma once
// The device's native facilities as the app asks for them. Alerts, share panels
// and the house advert are drawn by the platform on the stage, so they show in
// screenshots and can be tapped in tests. Every request lands in record().
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/media-player.h"
#include "platform/native/share-request.h"
#include "platform/native/status-bar.h"
#include "platform/native/system-event.h"
#include "platform/native/web-view.h"

namespace plat {

class Display;
class Group;
class NativeHost;
class Runtime;
struct NativeRecord;  // native/native-record.h

class Native {
public:
    using AlertId = int;
    using ListenerId = int;

    // Alerts shown and waiting at most; a flood past it is not queued.
    static constexpr std::size_t kMaxAlerts = 8;

    Native(Runtime& runtime, Display& display, NativeHost& host);
    ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    // onChoice gets the chosen button's index from 1 (0 when cancelled), after the
    // alert has closed. Alerts queue: one shows at a time. An alert equal to one shown
    // or waiting joins it (its id is returned, its onChoice hears the same answer); past
    // kMaxAlerts a new one is dropped, 0 returned and onChoice(0) called soon after.
    AlertId showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                      std::function<void(int index)> onChoice = {});
    void cancelAlert(AlertId id);  // onChoice(0); harmless for a closed alert
    // The back key on an alert: the shown one closes as cancelled; false when none is up.
    bool cancelShownAlert();
    bool isAlertShown() const;

    void requestExit();

    // Only http, https and store schemes open; false (and a diagnostic) otherwise.
    bool openURL(const std::string& url);

    // A web view at (left, top, width, height) in the holder's coordinates; the
    // holder is a new group inserted into parent.
    std::shared_ptr<WebView> newWebView(Group& parent, double left, double top, double width,
                                        double height);

    std::unique_ptr<MediaPlayer> newMediaPlayer();

    // Copies the image file into the photo library; onDone(ok) runs later on the UI thread.
    void saveImageToLibrary(const std::string& path, std::function<void(bool ok)> onDone = {});

    // Shows the share panel over everything; it closes itself.
    void showShare(const ShareRequest& request);
    bool isShareShown() const;
    // The back key on a share panel: it closes as its cancel button does; false when none
    // is up.
    bool closeShare();

    void setStatusBar(StatusBarStyle style);
    StatusBarStyle statusBar() const;

    ListenerId addSystemEventListener(std::function<void(const SystemEvent&)> listener);
    void removeSystemEventListener(ListenerId id);  // harmless for an unknown id
    // The backend reports life-cycle changes here; a listener may remove itself.
    void dispatchSystemEvent(const SystemEvent& event);

    // A full-screen group above everything for a platform panel (alerts, share panels,
    // the house advert); native web views hide while one is up. Remove it to close it.
    Group& newPanel();

    NativeRecord& record();
    Runtime& runtime();
    Display& display();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
