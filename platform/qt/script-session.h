#pragma once
// velimar-app --script FILE on Qt: reads the script before the app starts, runs it in
// the app with the backend's screenshots, tree dumps, notifications and frame timings,
// and turns its outcome into the exit code.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/script/script-runner.h"
#include "platform/script/script.h"

namespace plat::qt {

class Backend;

// Screenshots, tree dumps, notifications and frame timings of backend; results on stdout.
ScriptHost scriptHostFor(Backend& backend);

class ScriptSession {
public:
    // The script, or nullptr when it is refused (the reason, with its step, goes to err).
    static std::unique_ptr<ScriptSession> load(const std::string& file, std::ostream& err);
    ~ScriptSession();

    // Starts the steps in the app built on backend; ends Qt's event loop when done.
    void start(Backend& backend);
    // After the event loop: 0 when every step passed, else 1 (and why on err).
    int finish(std::ostream& err);

private:
    ScriptSession(std::string file, std::vector<ScriptStep> steps);

    std::string file_;
    std::vector<ScriptStep> steps_;
    std::unique_ptr<ScriptRunner> runner_;
    bool passed_ = false;
    std::string failure_;
};

}  // namespace plat::qt
