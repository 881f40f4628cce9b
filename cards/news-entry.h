#pragma once
// newsEntry: one news item as a card of the news list: the picture (when the item has one),
// the date, the title, the summary and "VER NOTÍCIA COMPLETA". The group's height includes
// the gap to the next card.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/group.h"
#include "platform/display/weak-ref.h"

namespace plat {
class ScrollView;
}

namespace vq {

struct Environment;
struct NewsItem;
class TextBlock;
class Button;

struct NewsEntryOptions {
    // Measuring only: the picture comes from the cache or stays a placeholder, no download.
    bool isSizeEstimateCalculation = false;
    // "VER NOTÍCIA COMPLETA" released.
    std::function<void(const std::shared_ptr<NewsItem>&)> onTap;
    // The list the card lies in; a finger that moves on the button scrolls it instead.
    plat::ScrollView* scrollView = nullptr;
};

class NewsEntry : public plat::Group {
public:
    static constexpr double kSideMargin = 10;  // between the card and the screen's edges
    static constexpr double kPadding = 10;     // inside the card
    static constexpr double kSpacer = 6;       // the invisible space under the card

    explicit NewsEntry(plat::Display& display) : plat::Group(display) {}

    // The picture or its placeholder; empty when the item has no picture (or once the
    // placeholder gave way to the picture that arrived).
    plat::WeakRef<plat::DisplayObject> image;
    bool hasImage = false;
    plat::Text* date = nullptr;
    TextBlock* title = nullptr;
    TextBlock* summary = nullptr;
    Button* button = nullptr;
    plat::Rect* background = nullptr;
};

// The summary as shown: CR LF pairs and no-break spaces that start within its first six
// bytes are dropped; the rest stays as it is.
std::string trimSummaryStart(const std::string& summary);

// "{day}/{month}/{year}" as the service wrote each part; empty when the item has no date.
std::string newsDateLine(const NewsItem& item);

// Built in parent at (0, 0), its top-left corner; the screen moves it into place.
NewsEntry* newsEntry(Environment& env, plat::Group& parent, std::shared_ptr<NewsItem> item,
                     NewsEntryOptions options = {});

}  // namespace vq
