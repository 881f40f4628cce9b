#pragma once
// Start-up: configuration, debug switch, push service, layout globals, background,
// device, back navigation, then the splash screen.
#include <functional>
#include <memory>
#include <string>

#include "context/app-config.h"
#include "context/app-debug.h"
#include "platform/data/json.h"

namespace plat {
struct Platform;
}

namespace vq {

struct Context;
struct Device;
struct ContentClientSettings;
struct TwitterSettings;

struct StartOptions {
    bool debug = false;
    DebugSink debugLog;  // where diagnostics go when debug is on
    SettingsSources settings;
};

// Runs the start-up steps once, in order, and goes to "scene-loading" (registering the
// splash placeholder when no such scene is registered yet).
void startUp(Context& ctx, StartOptions options);

// Steps 7 to 11, which the agenda splash repeats: the background, the translucent status
// bar, DEVICE, statusBarBackground with TOP_Y_AFTER_STATUS_BAR, the random seed.
void createEnvironment(Context& ctx);

// The open handler start-up gives the push client: it forwards to
// DidReceiveRemoteNotification, holding what arrives before that is installed.
std::function<void(const std::string&, const plat::Json&, bool)> pushOpenForwarder(Context& ctx);

// Installs DidReceiveRemoteNotification and hands it the notifications held so far.
void setPushOpenHandler(Context& ctx,
                        std::function<void(const std::string&, const plat::Json&, bool)> handler);

// What the service client sends with every request, from the settings and the device.
ContentClientSettings serverSettings(const AppConfig& config, const Device& device);

// What the Twitter module reads from the settings.
TwitterSettings twitterSettings(const AppConfig& config);

// The splash screens, under "scene-loading" and "scene-loading-agenda".
void registerBootScenes(Context& ctx);

// A context with start-up done; it borrows the platform, which must outlive it.
std::unique_ptr<Context> startApp(plat::Platform& platform, StartOptions options);

}  // namespace vq
