/*
 * Loads and parses a script file, runs it against a Backend inside Qt's event loop, and reduces
 * the result to an exit code. The order is load, start, the event loop, then finish. scriptHostFor
 * wraps the backend in the callbacks the runner is given; the outcome callback fills failure_ when
 * a script fails and ends the loop, and finish reads failure_ once the loop has returned.
 */
#include "platform/qt/script-session.h"

#include <QCoreApplication>
#include <iostream>

#include "platform/files/files.h"
#include "platform/qt/backend.h"
#include "platform/qt/native-services.h"
#include "platform/qt/tree-dump.h"
#include "platform/script/script-runner.h"

namespace plat::qt {

std::unique_ptr<ScriptSession> ScriptSession::load(const std::string& file, std::ostream& err) {
    const auto text = Files::readText(file);
    if (!text) {
        err << file << ": cannot read the script\n";
        return nullptr;
    }
    ScriptRead read = readScript(*text);
    if (read.error) {
        err << file << ": ";
        // Only a step above 0 is named; other errors are reported for the file as a whole.
        if (read.error->step > 0) err << "step " << read.error->step << ": ";
        err << read.error->reason << "\n";
        return nullptr;
    }
    return std::unique_ptr<ScriptSession>(new ScriptSession(file, std::move(read.steps)));
}

ScriptSession::ScriptSession(std::string file, std::vector<ScriptStep> steps)
    : file_(std::move(file)), steps_(std::move(steps)) {}

ScriptSession::~ScriptSession() = default;

ScriptHost scriptHostFor(Backend& backend) {
    ScriptHost host;
    host.screenshot = [&backend](const std::filesystem::path& png) {
        return backend.saveScreenshot(png);
    };
    host.dumpTree = [&backend](const std::filesystem::path& json) {
        Platform& p = backend.platform();
        return Files::writeText(json, dumpTree(*p.display, p.scenes).dump(2) + "\n");
    };
    host.notify = [&backend](const std::string& payload) {
        NativeServices& native = backend.native();
        native.openNotification(payload, native.systemEvents().isActive());
        return true;
    };
    host.observeFrames = [&backend](std::function<void(double)> observer) {
        if (!observer) return backend.setFrameObserver(nullptr);
        // The observer gets building plus drawing as one time: 3 ms and 5 ms give 8.
        backend.setFrameObserver([observer = std::move(observer)](const FrameStats& frame) {
            observer(frame.buildMs + frame.drawMs);
        });
    };
    // std::endl flushes, so a reader of stdout sees each line as soon as it is printed.
    host.print = [](const std::string& line) { std::cout << line << std::endl; };
    return host;
}

void ScriptSession::start(Backend& backend) {
    runner_ =
        std::make_unique<ScriptRunner>(backend.platform(), scriptHostFor(backend), steps_, file_);
    // The null check covers a call made after finish has dropped the runner.
    backend.setWallClockNeeded([this] { return runner_ && runner_->waitsOnWallClock(); });
    runner_->start([this](const ScriptOutcome& outcome) {
        passed_ = outcome.passed;
        const std::string shot = ScriptRunner::failureScreenshot(file_).string();
        if (!passed_)
            failure_ = outcome.message + (outcome.screenshotWritten
                                              ? " — screenshot " + shot
                                              : " — no screenshot (cannot write " + shot + ")");
        QCoreApplication::exit(passed_ ? 0 : 1);
    });
}

int ScriptSession::finish(std::ostream& err) {
    if (runner_ && !runner_->isDone()) {
        // The step number is taken as counting from 1, so 1 comes off for the index; the cap keeps
        // a number past the end on the last step: with 4 steps, 5 gives index 3.
        const ScriptStep& step =
            steps_[std::min<std::size_t>(runner_->currentStep(), steps_.size()) - 1];
        failure_ = "step " + std::to_string(step.number) + " (" + describe(step) +
                   "): the app ended before the script did";
    }
    runner_.reset();
    // An empty failure_ is what counts as success here, not passed_.
    if (failure_.empty()) return 0;
    err << file_ << ": " << failure_ << "\n";
    return 1;
}

}  // namespace plat::qt
