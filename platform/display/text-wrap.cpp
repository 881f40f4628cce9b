#include "platform/display/text-wrap.h"

#include <algorithm>
#include <string>

#include "platform/display/utf8.h"

namespace plat {
namespace {

class Wrapper {
public:
    Wrapper(std::string_view para, double maxWidth, const TextMeasure& measure, TextLayout& out)
        : para_(para), max_(maxWidth), measure_(measure), out_(out), space_(measure.advance(' ')) {}

    void run() {
        for (std::size_t pos = 0;;) {
            std::size_t end = para_.find(' ', pos);
            if (end == std::string_view::npos) end = para_.size();
            word(pos, end);
            if (end == para_.size()) break;
            pos = end + 1;
        }
        if (open_) emit();
    }

private:
    // The word para_[from, to): on the open line, on a new one, or cut over several.
    void word(std::size_t from, std::size_t to) {
        double w = 0;
        bool fits = true;
        for (std::size_t i = from; i < to && fits;) {
            const CodePoint cp = decodeUtf8(para_, i);
            w += measure_.advance(cp.value);
            fits = w <= max_;
            i += cp.length;
        }
        if (open_) {
            if (fits && lineWidth_ + space_ + w <= max_) {
                lineEnd_ = to;
                lineWidth_ += space_ + w;
                return;
            }
            emit();
        }
        // The spaces a line broke at start no line.
        if (from == to && emitted_) return;
        if (fits) {
            start(from, to, w);
            return;
        }
        cut(from, to);
    }

    // A word wider than a line: as many characters as fit on each line, at least one. A
    // character is a code point with the marks that follow it: a mark that does not fit
    // takes its letter to the next line.
    void cut(std::size_t from, std::size_t to) {
        std::size_t lineFrom = from, character = from;
        double w = 0, beforeCharacter = 0;
        for (std::size_t i = from; i < to;) {
            const CodePoint cp = decodeUtf8(para_, i);
            const double a = measure_.advance(cp.value);
            if (!joinsPrevious(cp.value)) {
                character = i;
                beforeCharacter = w;
            }
            if (w + a > max_ && character > lineFrom) {
                start(lineFrom, character, beforeCharacter);
                emit();
                lineFrom = character;
                w -= beforeCharacter;
                beforeCharacter = 0;
            }
            w += a;
            i += cp.length;
        }
        start(lineFrom, to, w);
    }

    void start(std::size_t from, std::size_t to, double w) {
        open_ = true;
        lineStart_ = from;
        lineEnd_ = to;
        lineWidth_ = w;
    }

    void emit() {
        std::string_view line = para_.substr(lineStart_, lineEnd_ - lineStart_);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        double w = 0;
        for (std::size_t i = 0; i < line.size();) {
            const CodePoint cp = decodeUtf8(line, i);
            w += measure_.advance(cp.value);
            i += cp.length;
        }
        out_.lines.emplace_back(line);
        out_.width = std::max(out_.width, w);
        open_ = false;
        emitted_ = true;
    }

    std::string_view para_;
    double max_;
    const TextMeasure& measure_;
    TextLayout& out_;
    double space_;
    bool open_ = false;
    bool emitted_ = false;  // a line of this paragraph is done
    std::size_t lineStart_ = 0, lineEnd_ = 0;
    double lineWidth_ = 0;
};

}  // namespace

TextLayout wrapText(std::string_view text, double maxWidth, double lineHeight,
                    const TextMeasure& measure) {
    TextLayout out;
    out.lineHeight = lineHeight;
    for (std::size_t start = 0;;) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para =
            text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (maxWidth > 0) {
            Wrapper(para, maxWidth, measure, out).run();
        } else {
            out.lines.emplace_back(para);
            out.width = std::max(out.width, measure.width(para));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    out.height = out.lineHeight * static_cast<double>(out.lines.size());
    return out;
}

}  // namespace plat
