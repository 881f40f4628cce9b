#pragma once
// radioEntry: one album of the online-radios list: cover, title and artist, its purchase
// buttons, and under "OUÇA AGORA NO" a button for each streaming service that carries it,
// three to a row, in the services' fixed order. Buttons open their links and log them.
#include <string>
#include <vector>

#include "platform/display/group.h"

namespace plat {
class DisplayObject;
class Line;
class Rect;
class ScrollView;
}  // namespace plat

namespace vq {

struct Album;
struct Environment;
class Button;

class RadioCard : public plat::Group {
public:
    explicit RadioCard(plat::Display& display) : plat::Group(display) {}
    plat::Rect* background = nullptr;  // transparent, as high as the card
    plat::Line* line = nullptr;        // the closing line under the services
    plat::DisplayObject* _image = nullptr;
    // The offered services' buttons in layout order (ids "Deezer" ... "GooglePlayMusic").
    std::vector<Button*> services;
};

// The services in their layout order: button id and analytics label, and key in radios.
struct RadioService {
    const char* name;
    const char* key;
};
const std::vector<RadioService>& radioServices();

// Built on the stage (or in parent); the list moves it into its scroll view.
RadioCard* radioEntry(Environment& env, const Album& album, plat::ScrollView* scrollView,
                      plat::Group* parent = nullptr);

}  // namespace vq
