#pragma once
// The process's one Qt application, made on first use so that a test program can list
// its tests without one.

namespace plat::qt {

// headless: use the offscreen platform plugin unless QT_QPA_PLATFORM names another.
// The first call decides; later calls return the same application.
void ensureApplication(bool headless);

bool applicationExists();

}  // namespace plat::qt
