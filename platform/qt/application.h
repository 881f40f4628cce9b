#pragma once
// The process's one Qt application.

namespace plat::qt {

// What must be settled before the application object is made. headless: the offscreen
// platform plugin, unless QT_QPA_PLATFORM names another.
void prepareApplication(bool headless);

// For tests: makes the application on first use (so a test program can list its tests
// without one) and keeps it for the rest of the process. Later calls do nothing.
void ensureApplication(bool headless);

}  // namespace plat::qt
