// The process entry. Until the app's screens exist it shows the platform demonstration.
#include "app/demo/demo.h"
#include "platform/qt/backend.h"
#include "platform/qt/run_app.h"

int main(int argc, char** argv) {
    return plat::qt::runApp(argc, argv, [](plat::qt::Backend& backend, const plat::qt::LaunchOptions&) {
        vq::demo::start(backend.platform());
    });
}
