/*
 * Builds text blocks out of separately tappable words and puts local or downloaded pictures on the
 * display. newText2 splits a text into lines and words, which the block wraps into rows in the
 * order they come and aligns at the end. loadImageFromInternet draws a stored file when it loads;
 * otherwise it returns a placeholder and starts a download whose callback swaps the picture in.
 * Pending downloads reach the context through a plain pointer, so it must outlive them, while they
 * hold display objects weakly because a screen can drop those in the meantime.
 */
#include "toolkit/custom-display.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/context.h"
#include "app/imageCatalogue.h"
#include "platform/display/display.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/files/files.h"
#include "platform/net/http.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/transition/transitions.h"
#include "service/remote-image.h"
#include "toolkit/kt-aux.h"

namespace vq {

// A text with n separators gives n + 1 pieces, empty ones included: "a  b" cut at spaces gives
// "a", "" and "b".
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

namespace {

// Byte offsets of the code points of a UTF-8 text, plus its end.
std::vector<std::size_t> codePointOffsets(const std::string& s) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx, so a byte of another form starts a code
        // point. "é!" is the bytes C3 A9 21 and gives 0, 2 and, as the end, 3.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) offsets.push_back(i);
    }
    offsets.push_back(s.size());
    return offsets;
}

}  // namespace

TextBlock::TextBlock(plat::Display& display, Text2Options options, double maxWidth)
    : plat::Group(display), options_(std::move(options)), maxWidth_(maxWidth) {
    // place() and blockHeight() read rows_.back(), so an empty row has to exist before the first
    // word.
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

// With cut set, the part that fits a row becomes this word and the remainder goes through the same
// method again, so the pieces have positions of their own and count as separate words.
void TextBlock::addWordObject(const std::string& text, bool forcedBreak, bool cut) {
    plat::Text* shown = makeText(text);
    std::string rest;
    if (cut) {
        // Shorten a word wider than a row until it fits; the cut-off characters follow it.
        std::string current = text;
        while (shown->width() > maxWidth_) {
            auto offsets = codePointOffsets(current);
            std::size_t n = offsets.size() - 1;
            // A single character wider than the row is kept whole.
            if (n <= 1) break;
            // Guesses the cut from the average character width, then measures again. For 10
            // characters 250 wide and a limit of 100 it keeps floor(10 * 100 / 250) = 4; if those
            // turn out 110 wide, the next pass keeps 3.
            auto keep = static_cast<std::size_t>(std::floor(n * maxWidth_ / shown->width()));
            // At least one character stays and at least one goes, so both this loop and the
            // recursion on rest come to an end.
            keep = std::clamp<std::size_t>(keep, 1, n - 1);
            // A later pass cuts further left, so its characters go in front of those cut before.
            rest = current.substr(offsets[keep]) + rest;
            current = current.substr(0, offsets[keep]);
            shown->setText(current);
        }
    }
    Word word;
    word.object = newGroup();  // moved into its row by place()
    // Measured after the cutting, so that the touch box matches the text finally shown.
    word.background = word.object->newRect(0, 0, shown->width(), shown->height());
    word.background->setAnchor(0, 0);
    word.background->setVisible(false);
    word.background->setHitTestable(true);
    word.object->insert(shown);
    word.word = shown;
    word.forcedBreak = forcedBreak;
    int position = static_cast<int>(words_.size()) + 1;
    shown->name = std::to_string(position);
    if (options_.listener) {
        auto listener = options_.listener;
        // The handler must not keep the text object alive or use it once removed. The text passed
        // on is the one shown at the time of the tap.
        plat::WeakRef<plat::Text> weak(shown);
        word.background->onTap = [listener, weak, position](const plat::TapEvent& tap) {
            plat::Text* target = weak.get();
            if (!target) return false;
            listener(WordTap{target, position, target->text(), tap});
            return true;
        };
    }
    // place() recognises the block's first word by words_.size() == 1, so the word has to be in
    // the list before it is placed.
    words_.push_back(word);
    place(words_.back());
    if (!rest.empty()) addWordObject(rest, false, true);
}

double TextBlock::rowWidth(const plat::Group* row) const {
    double w = 0;
    // Measured in the row's own coordinates, so the shift given by alignRows() does not enter. An
    // empty row yields 0.
    for (const auto& child : row->children()) w = std::max(w, child->x() + child->width());
    return w;
}

double TextBlock::blockHeight() const {
    const plat::Group* last = rows_.back();
    return last->y() + last->height();
}

// Appends the word to the last row if it fits, else starts a row beneath. With a limit of 100, a
// gap of 2 and a row 60 wide, a word of 38 still fits (60 + 2 + 38 = 100) and one of 39 wraps.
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
    next->setPosition(0, row->y() + row->height() + options_.spaceBetweenLines);
    next->insert(word.object);
    word.object->setPosition(0, 0);
    rows_.push_back(next);
}

void TextBlock::alignRows() {
    if (options_.align != "center" && options_.align != "right") return;
    // Alignment is relative to the widest row, not to maxWidth_. With rows of 80 and 50, the
    // narrower one gets an x of 15 when centred and 30 when right-aligned.
    double blockWidth = 0;
    for (const plat::Group* row : rows_) blockWidth = std::max(blockWidth, rowWidth(row));
    for (plat::Group* row : rows_) {
        double rw = rowWidth(row);
        row->setX(options_.align == "center" ? (blockWidth - rw) / 2 : blockWidth - rw);
    }
}

double TextBlock::addWord(const std::string& text) {
    double before = blockHeight();
    addWordObject(text, false, false);
    // The new word may have made its row the widest, which shifts the others.
    alignRows();
    return blockHeight() - before;
}

void TextBlock::setTextColor(double r, double g, double b, double a) {
    // Kept in the options as well, because makeText() colours words added later from there.
    options_.color = {r, g, b, a};
    for (auto& word : words_) word.word->setFillColor(r, g, b, a);
}

std::string TextBlock::getText() const {
    std::string text;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        // Line breaks come back as spaces too: "a\nb" reads "a b".
        if (i) text += ' ';
        text += words_[i].word->text();
    }
    return text;
}

TextBlock* newText2(Context& ctx, Text2Options options) {
    if (!options.text) {
        ctx.print("newText2: no text given");
        return nullptr;
    }
    // Without a width from the caller, a SCREEN_W of 320 gives 288; the display's content width
    // steps in while SCREEN_W is not positive.
    double width = options.width.value_or(
        0.9 * (ctx.SCREEN_W > 0 ? ctx.SCREEN_W : ctx.platform.display->contentWidth()));
    plat::Group& parent = options.parent ? *options.parent : ctx.platform.display->stage();
    // Copied out before options is moved into the block.
    std::string text = *options.text;
    auto* block = parent.add<TextBlock>(std::move(options), width);
    bool firstLine = true;
    for (const std::string& line : split(text, '\n')) {
        bool firstWord = true;
        for (const std::string& word : split(line, ' ')) {
            // The first word of the second and later lines forces a new row. A blank line consists
            // of one empty word, so it opens a row as well.
            block->addWordObject(word, !firstLine && firstWord, true);
            firstWord = false;
        }
        firstLine = false;
    }
    block->alignRows();
    return block;
}

plat::Image* loadImage(Context& ctx, const ImageRecord& image, plat::Group* parent) {
    plat::Group& target = parent ? *parent : ctx.platform.display->stage();
    return target.newImageRect(image.path, plat::Directory::Resource, image.width, image.height);
}

namespace {

// A download cut short keeps a readable header, so the picture's own end marker decides:
// PNG ends with its IEND chunk, JPEG with FF D9, GIF with 3B. Other formats pass.
bool endsComplete(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    auto size = static_cast<long long>(in.tellg());
    // A failed tellg() gives -1 and ends here too.
    if (size < 12) return false;
    std::string head(8, '\0'), tail(12, '\0');
    in.seekg(0);
    in.read(head.data(), 8);
    in.seekg(size - 12);
    in.read(tail.data(), 12);
    if (!in) return false;
    // The closing chunk has 4 bytes each of length, type and checksum, which puts the type at
    // offset 4 of the tail.
    if (head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return tail.compare(4, 4, "IEND") == 0;
    if (head.compare(0, 2, "\xFF\xD8") == 0) {
        auto end = tail.find_last_not_of('\0');  // some encoders pad after the marker
        // In a tail ending FF D9 00 00 the last non-zero byte is at index 9, so the marker is
        // compared from 8. A tail of zeros alone gives npos and fails.
        return end != std::string::npos && end >= 1 && tail.compare(end - 1, 2, "\xFF\xD9") == 0;
    }
    if (head.compare(0, 4, "GIF8") == 0) return tail.back() == '\x3B';
    return true;
}

}  // namespace

bool imageFileLoads(Context& ctx, plat::Directory dir, const std::string& fileName) {
    if (!ctx.platform.display->images().probe(dir, fileName)) return false;
    // Without a file service there is no path to read, and the probe alone decides.
    return !ctx.platform.files || endsComplete(ctx.platform.files->pathFor(fileName, dir));
}

namespace {

// What a download needs after the call that started it has returned; the callback and the retry
// timer share one record. parent is just compared with null, as the group may be gone by then, and
// parentRef yields the live one.
struct PendingImage {
    Context* ctx;
    std::string url, fileName, sceneName;
    plat::WeakRef<plat::Group> placeholder;
    plat::WeakRef<plat::DisplayObject> loading;
    plat::Group* parent;  // the caller's parent, when given
    plat::WeakRef<plat::Group> parentRef;
};

void startImageDownload(const std::shared_ptr<PendingImage>& pending);

void imageArrived(const std::shared_ptr<PendingImage>& p) {
    Context& ctx = *p->ctx;
    plat::Group* holder = p->placeholder.get();
    // Comes before the look at the placeholder, so an unreadable file is fetched again even if the
    // screen has gone.
    auto size = ctx.platform.display->images().probe(plat::Directory::Temporary, p->fileName);
    if (!size || size->width <= 0 || size->height <= 0) {
        // What arrived is not a picture: like a failed download, never shown broken.
        ctx.print("Network error - download failed");
        // insert().second is true when the name was not yet in the set. A failed download uses the
        // same set, so the two kinds of failure share one retry per file name.
        if (ctx.retriedImages.insert(p->fileName).second) {
            ctx.platform.runtime->timerPerformWithDelay(
                100, [p](const plat::TimerEvent&) { startImageDownload(p); });
        }
        return;
    }
    // A screen left behind keeps its placeholder; the file stays for the next visit.
    if (!holder || !holder->isOnStage() || ctx.platform.scenes->currentName() != p->sceneName)
        return;
    // A parent given by the caller must still exist; without one, the picture goes wherever the
    // placeholder sits now.
    plat::Group* target = p->parent ? p->parentRef.get() : holder->parent();
    if (!target) return;
    double iw = size->width, ih = size->height;
    double pw = holder->width() * holder->xScale(), ph = holder->height() * holder->yScale();
    double sx = pw / iw, sy = ph / ih;
    // One is wide and the other is not, so separate scales would distort the picture. A 400 x 200
    // file for a 100 x 200 placeholder gets 100 / 400 = 0.25 on both axes and is drawn 100 x 50.
    if ((pw / ph > 1) != (iw / ih > 1)) {
        ctx.print("ATTENTION: image width/height informed appears to be inverted!");
        sx = sy = std::min(pw, ph) / std::max(iw, ih);
    }
    plat::Image* image = target->newImageRect(p->fileName, plat::Directory::Temporary, iw, ih);
    image->setScale(sx, sy);
    image->setPosition(holder->x(), holder->y());
    image->setAlpha(0);
    // Just above its placeholder, so whatever the card drew over the picture stays on top.
    if (holder->parent() == target) {
        const auto& siblings = target->children();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == holder) {
                // This changes the list being looped over, so the loop has to end right after it.
                target->insert(i + 1, image);
                break;
            }
        }
    }
    plat::WeakRef<plat::Group> weakHolder(holder);
    plat::TweenOptions fade;
    // The placeholder stays beneath until the picture is opaque, and may itself be removed during
    // the fade, hence the weak reference.
    fade.onComplete = [weakHolder](plat::DisplayObject*) {
        if (plat::Group* h = weakHolder.get()) h->removeSelf();
    };
    plat::TweenProps opaque;
    opaque.alpha = 1;
    ctx.platform.transitions->to(image, opaque, fade);
}

void startImageDownload(const std::shared_ptr<PendingImage>& pending) {
    Context& ctx = *pending->ctx;
    ctx.platform.http->download(
        pending->url, ctx.platform.files->dir(plat::Directory::Temporary), pending->fileName,
        [pending](const plat::DownloadResult& r) {
            Context& c = *pending->ctx;
            // Removed on success and failure alike, and before imageArrived measures the
            // placeholder that contains it.
            if (plat::DisplayObject* loading = pending->loading.get()) loading->removeSelf();
            if (r.isError) {
                c.print("Network error - download failed");
                if (c.retriedImages.insert(pending->fileName).second) {
                    c.platform.runtime->timerPerformWithDelay(
                        100, [pending](const plat::TimerEvent&) { startImageDownload(pending); });
                }
                return;
            }
            imageArrived(pending);
        });
}

}  // namespace

// Returns either the picture or a placeholder that is removed after the fade, so a caller must not
// count on the pointer staying valid.
plat::DisplayObject* loadImageFromInternet(Context& ctx, plat::Group* parent,
                                           const RemoteImage& image, RemoteImageFlags flags) {
    plat::Group& target = parent ? *parent : ctx.platform.display->stage();
    std::string sceneName = ctx.platform.scenes ? ctx.platform.scenes->currentName() : "";
    std::string fileName;
    if (image.url.empty()) {
        flags.placeholderOnly = true;
        ctx.print("ATTENTION: NO IMAGE URL SPECIFIED!!");
    } else {
        fileName = getFilenameFromURL(image.url);
    }
    if (!image.width) ctx.print("ATTENTION: NO IMAGE WIDTH SPECIFIED!!");
    if (!image.height) ctx.print("ATTENTION: NO IMAGE HEIGHT SPECIFIED!!");
    double w = image.width.value_or(40), h = image.height.value_or(40);

    // A stored file wins even over placeholderOnly, which is tested further down.
    if (!fileName.empty() && imageFileLoads(ctx, plat::Directory::Temporary, fileName)) {
        return target.newImageRect(fileName, plat::Directory::Temporary, w, h);
    }

    plat::Group* holder = target.newGroup();
    plat::Rect* box = holder->newRect(0, 0, w, h);
    // An invisible box still has its size, which imageArrived fits the picture to.
    box->setFillColor(0.5, 0.5, 0.5, flags.invisiblePlaceholder ? 0 : 0.5);
    if (flags.placeholderOnly) return holder;

    plat::DisplayObject* loading = nullptr;
    if (flags.showLoading) {
        loading = showLoadingAnimation(ctx, 0, 0);
        holder->insert(loading);
    }
    auto pending = std::make_shared<PendingImage>(PendingImage{
        &ctx, image.url, fileName, sceneName, plat::WeakRef<plat::Group>(holder),
        plat::WeakRef<plat::DisplayObject>(loading), parent, plat::WeakRef<plat::Group>(parent)});
    startImageDownload(pending);
    return holder;
}

}  // namespace vq
