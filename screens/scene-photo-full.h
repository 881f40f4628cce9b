#pragma once
// The full-screen photo viewer: the album's photos on black, one at a time, with a swipe
// between them, "SALVAR IMAGEM" into the photo library, sharing of the photo shown and
// "FECHAR". The album screen shows it as a modal overlay; every opening builds it anew.
#include <memory>
#include <string>

#include "content/photo.h"
#include "platform/scene/scene.h"
#include "support/lifetime.h"

namespace vq {

struct Context;
class SlideView;

class ScenePhotoFull : public plat::Scene {
public:
    static constexpr double kBarHeight = 50;
    static constexpr double kAlertDelayMs = 100;
    static constexpr const char* kMoreButtonName = "photo-more";
    static constexpr const char* kSaveLabel = "SALVAR IMAGEM";
    static constexpr const char* kSavedMessage = "A foto foi salva!";
    static constexpr const char* kNotSavedMessage = "Não foi possível salvar a foto.";

    explicit ScenePhotoFull(Context& ctx) : ctx(ctx) {}

    void create(const plat::SceneEvent& event) override;
    void show(const plat::SceneEvent& event) override;
    void hide(const plat::SceneEvent& event) override;

    // The cache file of the photo shown ("" before any).
    const std::string& imageFilename() const { return imageFilename_; }
    SlideView* slideView() const { return slideView_; }

private:
    void renderPhoto(plat::Group& into, int index);
    void saveShownPhoto();
    void tellSaved(bool ok);

    Context& ctx;
    std::shared_ptr<PhotoAlbum> album_;
    plat::Group* under_ = nullptr;  // holds the slide view, under the bar and "FECHAR"
    SlideView* slideView_ = nullptr;
    std::string imageFilename_;
    Lifetime lifetime_;
};

}  // namespace vq
