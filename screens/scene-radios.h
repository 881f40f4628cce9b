#pragma once
// scene-radios: the albums that can be heard on streaming services, ten a page, one radio
// card each, on the paged card list. A page of ten offers "CARREGAR MAIS"; a shorter first
// page (or refresh) ends with no footer, an empty one with "NÃO HÁ ÁLBUNS A SEREM
// EXIBIDOS"; a shorter later page with "NÃO HÁ MAIS ÁLBUNS".
#include <memory>

#include "lists/paged-card-list.h"
#include "screens/section-screen.h"

namespace vq {

struct Album;

class SceneRadios : public SectionScreen {
public:
    static constexpr double kGap = 20;
    static constexpr double kTopPadding = 20;

    // The footer after a page of count albums, for a first load or refresh (reset) or not.
    static Footer radiosFooter(bool reset, std::size_t count, int pageSize);

    explicit SceneRadios(Context& ctx) : SectionScreen(ctx, "scene-radios") {}

    PagedCardList<Album>* list() const { return list_.get(); }

protected:
    void build(const plat::SceneEvent& event) override;
    void willShow(const plat::SceneEvent& event) override;

private:
    std::unique_ptr<PagedCardList<Album>> list_;
};

}  // namespace vq
