#pragma once
// The real app on the Qt harness and the local content service on 127.0.0.1: boots to
// the splash; tests step virtual time while the service's answers arrive.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/context.h"
#include "server/content_server.h"
#include "tests/harness/harness.h"

namespace vq::test {

struct AppOptions {
    std::string device = "iphone";
    bool simulator = false;
    bool startServer = true;
    bool firstRun = true;  // false: a marker from an earlier launch is in the documents
    std::string dataDir = {};  // the service's sample JSON; the shipped samples when empty
    // Settings over the shipped ones and the test service's addresses.
    std::map<std::string, std::string> settings = {};
};

class AppFixture {
public:
    explicit AppFixture(AppOptions options = {});
    ~AppFixture();

    // Runs virtual time in 10 ms steps, letting real network events in between, until
    // done() holds or `limitMs` of virtual time have passed. Returns done().
    bool runUntil(const std::function<bool()>& done, double limitMs = 5000);
    // Moves virtual time on by ms, with the network events that arrive meanwhile.
    void run(double ms);
    // Boots to the home screen and lets its transition finish.
    bool bootToHome();

    std::string currentScene() const;
    const std::vector<std::string>& events() const;  // analytics events so far

    vexa::ContentServer& server() { return *server_; }
    plat::test::Harness& harness() { return *harness_; }
    Context& ctx() { return *ctx_; }

private:
    std::unique_ptr<vexa::ContentServer> server_;
    std::unique_ptr<plat::test::Harness> harness_;
    std::unique_ptr<Context> ctx_;
};

}  // namespace vq::test
