#pragma once
// LoadFailure: what a screen shows where its content could not be loaded and it has
// nothing else to show: one short line and "TENTAR NOVAMENTE", which asks again. A screen
// that already shows content keeps it and never shows this.
//
//   failure_ = std::make_unique<LoadFailure>(ctx, *view, plat::Point{x, y}, ink,
//                                            lifetime_.bind([this] { load(); }));
//   ... on a failed answer with nothing shown: failure_->show();
//
// A tap on the button hides the notice before calling onRetry, which shows the loading
// animation and asks again; a later failure shows the notice again.
#include <functional>

#include "platform/display/color.h"
#include "platform/display/geometry.h"
#include "platform/display/weak-ref.h"

namespace plat {
class Group;
class ScrollView;
class Text;
}  // namespace plat

namespace vq {

struct Environment;
class Button;

class LoadFailure {
public:
    static constexpr const char* kMessage = "Não foi possível carregar o conteúdo.";
    static constexpr const char* kRetry = "TENTAR NOVAMENTE";

    // The notice is centred on `centre` in `parent`, its line in `ink` (white on the teal
    // screens, dark on white ones). In a scroll view's content, a finger that moves on the
    // button scrolls the view instead.
    LoadFailure(Environment& env, plat::Group& parent, plat::Point centre, plat::Color ink,
                std::function<void()> onRetry, plat::ScrollView* scrollView = nullptr);
    ~LoadFailure();
    LoadFailure(const LoadFailure&) = delete;
    LoadFailure& operator=(const LoadFailure&) = delete;

    // Shows the notice over what the parent holds (a second call keeps the one shown).
    void show();
    void hide();
    bool isShown() const;

    plat::Group* notice() const;
    plat::Text* message() const;
    Button* retryButton() const;

private:
    void retry();

    Environment& env_;
    plat::WeakRef<plat::Group> parent_;
    plat::Point centre_;
    plat::Color ink_;
    std::function<void()> onRetry_;
    plat::ScrollView* scrollView_;
    plat::WeakRef<plat::Group> notice_;
    plat::WeakRef<plat::Text> message_;
    plat::WeakRef<Button> button_;
};

}  // namespace vq
