// The process entry: the Qt platform for the chosen device, the app's fonts, then start-up.
#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "context/app-config.h"
#include "context/app-fonts.h"
#include "context/context.h"
#include "platform/files/files.h"
#include "platform/qt/backend.h"
#include "platform/qt/run-app.h"
#include "platform/runtime/log.h"
#include "shell/start-up.h"

int main(int argc, char** argv) {
    // Declared outside the callbacks because start fills it and aboutToQuit empties it, both by
    // reference. It has to stay in scope until runApp() returns.
    std::unique_ptr<vq::Context> app;
    plat::qt::AppEntry entry;
    entry.title = "Velimar Quostra";
    entry.desktopFileName = VQ_APP_ID;
    entry.iconFile = "icons/velimar-app-256.png";
    entry.options = {
        {"--server-url", "print the content service address the app would use, then exit"}};
    // Returns an exit status when the address was printed, or nullopt when the option is absent.
    // It works from the resources path alone, as neither a backend nor a platform is passed to it.
    entry.beforeStart = [](const plat::qt::LaunchOptions& options,
                           const std::filesystem::path& resources) -> std::optional<int> {
        const auto& given = options.appOptions;
        if (std::find(given.begin(), given.end(), "--server-url") == given.end())
            return std::nullopt;
        // The same settings the app reads: shipped, the user's, the environment.
        const auto load = vq::loadAppConfig(vq::standardSettingsSources(resources.string()));
        std::cout << load.config->serverURL << "\n";
        return 0;
    };
    entry.start = [&app](plat::qt::Backend& backend, const plat::qt::LaunchOptions& options) {
        plat::Platform& platform = backend.platform();
        const std::filesystem::path resources = platform.files->dir(plat::Directory::Resource);
        const auto refused =
            vq::loadAppFonts(resources, [&backend](const std::string& name, const auto& file) {
                return backend.addFont(name, file);
            });
        // A font that could not be added is logged and start-up goes on without it.
        for (auto file : refused) plat::log("font not loaded: ", file);

        vq::StartOptions start;
        start.debug = options.debug;
        // The same sources that --server-url reads above; both must stay alike for the printed
        // address to be the one the app uses.
        start.settings = vq::standardSettingsSources(resources.string());
        // Ownership moves to main's app, as this callback returns long before the app is done.
        app = vq::startApp(platform, std::move(start));
        // The app borrows the backend's platform, so it goes first.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&app] { app.reset(); });
    };
    return plat::qt::runApp(argc, argv, entry);
}
