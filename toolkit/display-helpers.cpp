/*
 * Lays out text as rows of tappable words and shows pictures from the app's resources or the
 * network. newText2 feeds words to a TextBlock, where addWordObject has the font engine cut them
 * to the row width, addPiece gives a piece its touch box and place picks its row.
 * loadImageFromInternet asks the image cache first; on a miss it returns a placeholder and hands
 * the cache a callback that leads to imageArrived. The picture is drawn if the placeholder still
 * exists in a place that is in view, since the user may have moved on.
 */
#include "toolkit/display-helpers.h"

#include <algorithm>
#include "content/remote-image.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/utf8.h"
#include "platform/scene/scene-manager.h"
#include "platform/scene/scene.h"
#include "platform/transition/transitions.h"
#include "toolkit/environment.h"
#include "toolkit/utilities.h"

namespace vq {

// Neighbouring separators and one at the end give empty pieces: "a,b," cut at commas yields "a",
// "b" and "". The result therefore has at least one piece.
std::vector<std::string> split(std::string_view text, char sep, std::vector<std::string> target) {
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            target.emplace_back(text.substr(start));
            return target;
        }
        target.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

TextBlock::TextBlock(plat::Display& display, Text2Options options, double maxWidth)
    : plat::Group(display), options_(std::move(options)), maxWidth_(maxWidth) {
    // One text object per word, one name for the block.
    access().role = plat::AccessRole::StaticText;
    // The row the first word tries; place() and blockHeight() rely on rows_ not being empty.
    rows_.push_back(newGroup());
}

plat::Text* TextBlock::makeText(const std::string& text) {
    plat::TextOptions t;
    t.text = text;
    t.font = options_.font;
    t.fontSize = options_.fontSize;
    plat::Text* obj = newText(t);
    obj->setAnchor(0, 0);
    obj->setFillColor(options_.color);
    return obj;
}

void TextBlock::addWordObject(const std::string& text, bool forcedBreak, bool cut) {
    if (!cut) {
        // addWord() comes this way: the text stays whole, and if wider than the limit it sticks
        // out of its row.
        addPiece(makeText(text), forcedBreak);
        return;
    }
    // Wider than a row, a word is cut between whole characters into pieces that each
    // become a word of their own. The font engine finds the cuts in one pass over the
    // word, and the whole of a long word is never measured as one run.
    const std::string clean = plat::sanitizeUtf8(text);
    const plat::TextLayout pieces =
        display().fonts().layout(clean, options_.font, options_.fontSize, maxWidth_);
    // The first piece alone inherits the forced break; the others wrap by width. front() needs the
    // layout to hold at least one line, also for the empty words that split() produces.
    addPiece(makeText(pieces.lines.front()), forcedBreak);
    for (std::size_t i = 1; i < pieces.lines.size(); ++i)
        addPiece(makeText(pieces.lines[i]), false);
}

// Expects the text object with its final text, because the touch box takes its size from it here
// and place() reads its width.
void TextBlock::addPiece(plat::Text* shown, bool forcedBreak) {
    Word word;
    word.object = newGroup();  // moved into its row by place()
    word.background = word.object->newRect(0, 0, shown->width(), shown->height());
    word.background->setAnchor(0, 0);
    word.background->setVisible(false);
    word.background->setHitTestable(true);
    word.object->insert(shown);
    word.word = shown;
    word.forcedBreak = forcedBreak;
    // Pieces of a cut word are numbered like whole words: with four words in the block, a word cut
    // in three takes 5, 6 and 7.
    int position = static_cast<int>(words_.size()) + 1;
    shown->name = std::to_string(position);
    if (options_.listener) {
        auto listener = options_.listener;
        // The tap handler must not rely on the text object still existing; once it is gone, the
        // tap is reported as not handled.
        plat::WeakRef<plat::Text> weak(shown);
        word.background->onTap = [listener, weak, position](const plat::TapEvent& tap) {
            plat::Text* target = weak.get();
            if (!target) return false;
            listener(WordTap{target, position, target->text(), tap});
            return true;
        };
    }
    // Must precede place(), which takes a list of exactly one word as the sign that no gap is
    // needed.
    words_.push_back(word);
    place(words_.back());
}

double TextBlock::rowWidth(const plat::Group* row) const {
    double w = 0;
    // The right edge of the rightmost word, 0 for an empty row.
    for (const auto& child : row->children()) w = std::max(w, child->x() + child->width());
    return w;
}

double TextBlock::blockHeight() const {
    const plat::Group* last = rows_.back();
    return last->y() + last->height();
}

// Fills the last row first and opens a new one on a forced break or when the gap and the word no
// longer fit. With a limit of 200, a gap of 2 and a row 150 wide, a word of 48 stays and one of 49
// moves down.
void TextBlock::place(Word& word) {
    plat::Group* row = rows_.back();
    double w = rowWidth(row);
    double ww = word.word->width();
    double space = options_.spaceBetweenWords;
    if (!word.forcedBreak && w + space + ww <= maxWidth_) {
        row->insert(word.object);
        word.object->setPosition(words_.size() == 1 ? 0 : w + space, 0);
        return;
    }
    plat::Group* next = newGroup();
    // Words are added to the last row alone, so the row above is complete and its height can fix
    // this position.
    next->setPosition(0, row->y() + row->height() + options_.spaceBetweenLines);
    next->insert(word.object);
    word.object->setPosition(0, 0);
    rows_.push_back(next);
}

void TextBlock::alignRows() {
    if (options_.align == plat::Align::Left) return;
    double blockWidth = 0;
    for (const plat::Group* row : rows_) blockWidth = std::max(blockWidth, rowWidth(row));
    // The shift is computed from the widths, not from the earlier x, so aligning again after
    // addWord() does not add up. Rows of 120 and 90 give the second an x of 15 when centred and 30
    // when right-aligned.
    for (plat::Group* row : rows_) {
        double rw = rowWidth(row);
        row->setX(options_.align == plat::Align::Center ? (blockWidth - rw) / 2 : blockWidth - rw);
    }
}

double TextBlock::addWord(const std::string& text) {
    // Taken before the word goes in; the difference is 0 when it joins the last row without making
    // it taller.
    double before = blockHeight();
    addWordObject(text, false, false);
    alignRows();
    return blockHeight() - before;
}

void TextBlock::setTextColor(double r, double g, double b, double a) {
    // makeText() reads the colour from the options, so words added later match the recoloured
    // ones.
    options_.color = {r, g, b, a};
    for (auto& word : words_) word.word->setFillColor(r, g, b, a);
}

std::string TextBlock::getText() const {
    std::string text;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (i) text += ' ';
        // Read from the live objects, so a text changed through words() or in a tap listener shows
        // up here.
        text += words_[i].word->text();
    }
    return text;
}

TextBlock* newText2(Environment& env, Text2Options options) {
    if (!options.text) {
        env.print("newText2: no text given");
        return nullptr;
    }
    double width = options.width.value_or(0.9 * env.platform.display->contentWidth());
    plat::Group& parent = options.parent ? *options.parent : env.platform.display->stage();
    // The block takes over options on the next line, so the text is copied out first.
    std::string text = *options.text;
    auto* block = parent.add<TextBlock>(std::move(options), width);
    bool firstLine = true;
    for (const std::string& line : split(text, '\n')) {
        bool firstWord = true;
        for (const std::string& word : split(line, ' ')) {
            // The break belongs to the first word of a line, except on the first line, which
            // starts in the row the constructor made.
            block->addWordObject(word, !firstLine && firstWord, true);
            firstWord = false;
        }
        firstLine = false;
    }
    // Waits for the last word, as the widest row is not known earlier.
    block->alignRows();
    return block;
}

plat::Image* loadImage(Environment& env, const ImageRecord& image, plat::Group* parent) {
    plat::Group& target = parent ? *parent : env.platform.display->stage();
    return target.newImageRect(image.path, plat::Directory::Resource, image.width, image.height);
}

namespace {

// State copied into the cache callback. The display objects are held weakly, since they can be
// removed while the picture is fetched; parent is just compared with null and parentRef is the one
// to use.
struct PendingImage {
    Environment* env;
    std::string fileName;
    plat::WeakRef<plat::Group> placeholder;
    plat::WeakRef<plat::DisplayObject> loading;
    plat::Group* parent;  // the caller's parent, when given
    plat::WeakRef<plat::Group> parentRef;
};

// Whether obj lies in the screen shown now, or outside every screen (the stage, the menu).
// A screen being created is already the current one once its picture can arrive.
bool inShownScreen(plat::Display& display, plat::SceneManager& scenes,
                   const plat::DisplayObject& obj) {
    const plat::Group& layer = display.sceneLayer();
    // Climbs until the object directly below the scene layer is found, which is a screen's view,
    // or until there is no parent left.
    const plat::DisplayObject* screen = &obj;
    while (screen->parent() && screen->parent() != &layer) screen = screen->parent();
    // The climb ended without meeting the scene layer, so the object belongs to no screen.
    if (screen->parent() != &layer) return true;
    // A screen and the overlay on top of it both count as shown. An empty name stands for none and
    // is skipped.
    for (const std::string& name : {scenes.currentName(), scenes.overlayName()}) {
        const plat::Scene* scene = name.empty() ? nullptr : scenes.getScene(name);
        if (scene && scene->view == screen) return true;
    }
    return false;
}

void imageArrived(const PendingImage& p) {
    Environment& env = *p.env;
    // Done before the early returns, so the spinner goes even if no picture is drawn, and before
    // the placeholder around it is measured.
    if (plat::DisplayObject* loading = p.loading.get()) loading->removeSelf();
    plat::Group* holder = p.placeholder.get();
    // A screen left behind keeps its placeholder; the file stays for the next visit.
    if (!holder || !holder->isOnStage() ||
        !inShownScreen(*env.platform.display, *env.platform.scenes, *holder))
        return;
    // If the caller named a parent that has since gone, nothing is drawn, even if the placeholder
    // still exists.
    plat::Group* target = p.parent ? p.parentRef.get() : holder->parent();
    if (!target) return;
    auto size = env.platform.display->images().probe(plat::Directory::Temporary, p.fileName);
    // Without a usable size the placeholder stays. This also keeps the divisions below from
    // dividing by zero.
    if (!size || size->width <= 0 || size->height <= 0) return;
    double iw = size->width, ih = size->height;
    // Includes the placeholder's own scale, so the picture matches it as drawn: 150 x 100 for a
    // 600 x 400 file gives 0.25 on both axes.
    double pw = holder->width() * holder->xScale(), ph = holder->height() * holder->yScale();
    double sx = pw / iw, sy = ph / ih;
    if (RemoteImage::looksInverted(pw, ph, iw, ih)) {
        env.print("ATTENTION: image width/height informed appears to be inverted!");
        // One scale for both axes keeps the proportions, and the picture's longer side fits the
        // placeholder's shorter one: 800 x 600 in 90 x 120 is scaled by 90 / 800 and drawn 90 x
        // 67.5.
        sx = sy = std::min(pw, ph) / std::max(iw, ih);
    }
    plat::Image* image = target->newImageRect(p.fileName, plat::Directory::Temporary, iw, ih);
    image->setScale(sx, sy);
    image->setPosition(holder->x(), holder->y());
    image->setAlpha(0);
    // Just above its placeholder, so whatever the card drew over the picture stays on top.
    if (holder->parent() == target) {
        const auto& siblings = target->children();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == holder) {
                // Moves the picture within the list being searched, so the search must stop here.
                target->insert(i + 1, image);
                break;
            }
        }
    }
    plat::WeakRef<plat::Group> weakHolder(holder);
    plat::TweenOptions fade;
    // Runs when the picture is opaque, so the placeholder shows through until then.
    fade.onComplete = [weakHolder](plat::DisplayObject*) {
        if (plat::Group* h = weakHolder.get()) h->removeSelf();
    };
    plat::TweenProps opaque;
    opaque.alpha = 1;
    env.platform.transitions->to(image, opaque, fade);
}

}  // namespace

// The result is the picture on a cache hit, else a placeholder that leaves the display after the
// fade, so callers must not keep the pointer for long.
plat::DisplayObject* loadImageFromInternet(Environment& env, plat::Group* parent,
                                           const RemoteImage& image, RemoteImageFlags flags) {
    plat::Group& target = parent ? *parent : env.platform.display->stage();
    std::string fileName;
    if (image.url.empty()) {
        flags.placeholderOnly = true;
        env.print("ATTENTION: NO IMAGE URL SPECIFIED!!");
    } else {
        fileName = ImageCache::fileNameFor(image.url);
    }
    if (!image.width) env.print("ATTENTION: NO IMAGE WIDTH SPECIFIED!!");
    if (!image.height) env.print("ATTENTION: NO IMAGE HEIGHT SPECIFIED!!");
    // A missing width or height is reported but does not stop the picture; 40 takes its place.
    double w = image.width.value_or(40), h = image.height.value_or(40);

    if (!fileName.empty() &&
        env.imageCache.has(fileName, plat::Directory::Temporary, image.declaredSize())) {
        return target.newImageRect(fileName, plat::Directory::Temporary, w, h);
    }

    plat::Group* holder = target.newGroup();
    plat::Rect* box = holder->newRect(0, 0, w, h);
    // The box is created even when transparent, as its size is what the picture is later fitted
    // to.
    box->setFillColor(flags.invisiblePlaceholder ? env.theme.palette.clear
                                                 : env.theme.palette.pictureStandIn);
    if (flags.placeholderOnly) return holder;

    plat::DisplayObject* loading = nullptr;
    if (flags.showLoading) {
        loading = showLoadingAnimation(env, 0, 0);
        holder->insert(loading);
    }
    // The cache outlives no environment, and calls back only while it lives.
    PendingImage pending{&env,
                         fileName,
                         plat::WeakRef<plat::Group>(holder),
                         plat::WeakRef<plat::DisplayObject>(loading),
                         parent,
                         plat::WeakRef<plat::Group>(parent)};
    // Comes last because the callback works on the placeholder and spinner built above.
    env.imageCache.fetch(
        image.url,
        [pending](bool ok) {
            if (ok) {
                imageArrived(pending);
            } else if (plat::DisplayObject* spinner = pending.loading.get()) {
                // After a failure the spinner goes and the placeholder stays; on success
                // imageArrived removes the spinner itself.
                spinner->removeSelf();
            }
        },
        plat::Directory::Temporary, image.declaredSize());
    return holder;
}

}  // namespace vq
