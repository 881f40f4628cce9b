#pragma once
// The process's one Qt application.

namespace plat::qt {

// What must be settled before the application object is made. headless: the offscreen
// platform plugin, unless QT_QPA_PLATFORM names another.
void prepareApplication(bool headless);

// Right after the application object is made, which takes the user's whole locale:
// numbers go back to the C form (libmpv refuses to start otherwise, and C's number
// functions would read "2.5" as 2 on a Brazilian desktop). Texts keep the user's locale.
void settleApplication();

// Sends what libraries write on standard error (the web engine's start-up block and GPU
// notes, ALSA's complaints on a machine without sound) to /dev/null while it lives, when
// on. The app's own messages come before or after; its diagnostics need --debug anyway.
class TerminalQuiet {
public:
    explicit TerminalQuiet(bool on);
    ~TerminalQuiet() { end(); }
    TerminalQuiet(const TerminalQuiet&) = delete;
    TerminalQuiet& operator=(const TerminalQuiet&) = delete;
    // Standard error back to where it was.
    void end();

private:
    int saved_ = -1;
};

// For tests: makes the application on first use (so a test program can list its tests
// without one) and keeps it for the rest of the process. Later calls do nothing.
void ensureApplication(bool headless);

}  // namespace plat::qt
