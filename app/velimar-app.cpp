// The process entry: the Qt platform for the chosen device, the app's fonts, then start-up.
#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "app/appFonts.h"
#include "app/context.h"
#include "app/main.h"
#include "platform/files/files.h"
#include "platform/qt/backend.h"
#include "platform/qt/run_app.h"
#include "platform/runtime/log.h"

int main(int argc, char** argv) {
    // Declared outside the start callback, because the callback returns while the app must live on
    // until aboutToQuit resets it.
    std::unique_ptr<vq::Context> app;
    return plat::qt::runApp(
        argc, argv, [&app](plat::qt::Backend& backend, const plat::qt::LaunchOptions& options) {
            plat::Platform& platform = backend.platform();
            const std::filesystem::path resources = platform.files->dir(plat::Directory::Resource);
            // The fonts are registered before startApp, so the screens it builds can find them
            // under the app's own names.
            const auto refused =
                vq::loadAppFonts(resources, [&backend](const std::string& name, const auto& file) {
                    return backend.addFont(name, file);
                });
            // A refused font is only logged; start-up goes on without it.
            for (auto file : refused) plat::log("font not loaded: ", file);

            vq::StartOptions start;
            start.debug = options.debug;
            start.settings = vq::standardSettingsSources(resources.string());
            // Assigned through the reference to main's pointer, the same one the quit handler
            // below resets.
            app = vq::startApp(platform, std::move(start));
            // The app borrows the backend's platform, so it goes first.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&app] { app.reset(); });
        });
}
