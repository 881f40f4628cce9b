#pragma once
// Text and picture helpers every screen builds with: the multi-line text block of words,
// local pictures from the image catalogue and remote pictures through the file cache.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/color.h"
#include "platform/display/directory.h"
#include "platform/display/group.h"
#include "platform/display/text.h"
#include "platform/touch/touch-event.h"
#include "toolkit/theme.h"

namespace vq {

struct Environment;
struct ImageRecord;
struct RemoteImage;

// Cuts text at every sep and appends the pieces to target; "" gives one empty piece.
std::vector<std::string> split(std::string_view text, char sep,
                               std::vector<std::string> target = {});

// A word of a text block was tapped.
struct WordTap {
    plat::Text* target = nullptr;  // the word's text object
    int id = 0;                    // the word's position in the block, from 1
    std::string text;
    plat::TapEvent tap;
};

struct Text2Options {
    plat::Group* parent = nullptr;
    std::optional<std::string> text;  // required; "\n" separates text lines
    std::string font;                 // empty: the platform's system font
    double fontSize = 14;
    plat::Color color = Palette{}.white;
    std::function<void(const WordTap&)> listener;
    double spaceBetweenWords = 2;
    double spaceBetweenLines = 0;
    std::optional<double> width;  // default 90 % of the screen width
    plat::Align align = plat::Align::Left;
};

// Rows of words stacked from the top, each word a group of its text and an invisible
// touchable box behind it.
class TextBlock : public plat::Group {
public:
    struct Word {
        plat::Group* object = nullptr;
        plat::Text* word = nullptr;
        plat::Rect* background = nullptr;
        bool forcedBreak = false;
    };

    TextBlock(plat::Display& display, Text2Options options, double maxWidth);

    int getWordCount() const { return static_cast<int>(words_.size()); }
    // Appends one word without cutting it; returns how much the block's height grew.
    double addWord(const std::string& text);
    void setTextColor(double r, double g, double b, double a = 1);
    // The words' texts joined by single spaces.
    std::string getText() const;

    const std::vector<Word>& words() const { return words_; }
    const std::vector<plat::Group*>& rows() const { return rows_; }
    double maxWidth() const { return maxWidth_; }

private:
    friend TextBlock* newText2(Environment& env, Text2Options options);
    plat::Text* makeText(const std::string& text);
    void addWordObject(const std::string& text, bool forcedBreak, bool cut);
    void addPiece(plat::Text* shown, bool forcedBreak);
    void place(Word& word);
    void alignRows();
    double rowWidth(const plat::Group* row) const;
    double blockHeight() const;

    Text2Options options_;
    double maxWidth_;
    std::vector<Word> words_;
    std::vector<plat::Group*> rows_;
};

// Nothing (and a diagnostic) when options.text is absent.
TextBlock* newText2(Environment& env, Text2Options options);

// A local picture at the record's size; in parent, else on the stage.
plat::Image* loadImage(Environment& env, const ImageRecord& image, plat::Group* parent = nullptr);

struct RemoteImageFlags {
    bool placeholderOnly = false;       // no download (size-estimate builds)
    bool invisiblePlaceholder = false;  // a transparent box instead of the grey one
    bool showLoading = false;           // the rotating loading image in the box
};

// The picture itself when its cache file loads, else a placeholder of the drawn size that
// the picture fetched through the image cache replaces in place, fading in, when its
// screen is the one shown (or it lies outside every screen). The caller is never called back.
plat::DisplayObject* loadImageFromInternet(Environment& env, plat::Group* parent,
                                           const RemoteImage& image, RemoteImageFlags flags = {});

}  // namespace vq
