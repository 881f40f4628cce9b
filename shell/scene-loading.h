#pragma once
// The splash screen and its boot sequence: the shared modules, the featured album and
// the side menu, the analytics service, then the target screen prepared and shown, no
// earlier than the minimum splash time after the splash was created.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/weak-ref.h"
#include "platform/scene/scene.h"
#include "support/lifetime.h"

namespace plat {
class Image;
}

namespace vq {

struct Context;

class SceneLoading : public plat::Scene {
public:
    struct Variant {
        std::string target;
        double minimumSplashMs;
        double transitionMs;
        double startDelayMs;
        bool animationVisibleAtCreation;
    };
    static constexpr double kStepGapMs = 10;
    static Variant splash() { return {"scene-first", 800, 400, 100, false}; }

    explicit SceneLoading(Context& ctx, Variant variant = splash());

    void create(const plat::SceneEvent& event) override;
    void show(const plat::SceneEvent& event) override;
    void hide(const plat::SceneEvent& event) override;

    double createdAt() const { return createdAt_; }

protected:
    // Work before the splash is built; the agenda variant redoes part of start-up.
    virtual void prepare() {}
    Context& ctx;

private:
    using Done = std::function<void()>;
    void run(int step);
    bool runStep(int step, Done done);
    void loadModules(Done done);
    void leaveWhenDue();
    void after(double ms, std::function<void()> fn);

    Variant variant_;
    double createdAt_ = 0;
    plat::WeakRef<plat::Image> animation_;
    Lifetime lifetime_;  // timers of a runner stop when the scene object goes
};

}  // namespace vq
