#include "platform/qt/qt-font-engine.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "platform/display/text-wrap.h"
#include "platform/display/utf8.h"

namespace plat::qt {

// One font at one size: its metrics and the widths of the characters met so far, so
// that breaking a long text costs a lookup a character instead of shaping it again.
class QtFontEngine::Advances final : public TextMeasure {
public:
    Advances(const QFont& font, double scale) : font_(font), metrics_(font), scale_(scale) {}
    const QFont& font() const { return font_; }

    // A word is shaped, kerning and all. A longer run (a line, the piece of a word cut over
    // rows) adds up its characters: shaping costs about 15 us a run however short, which
    // thousands of pieces of one hostile word turn into a frozen screen, and what kerning
    // would take off lies within the margin a text's raster keeps around it.
    double width(std::string_view run) const override {
        double sum = 0;
        std::size_t characters = 0;
        for (std::size_t i = 0; i < run.size(); ++characters) {
            const CodePoint cp = decodeUtf8(run, i);
            sum += advance(cp.value);
            i += cp.length;
        }
        if (characters > kShapedRun) return sum;
        // Cards set their texts a word at a time and the same words come back on every
        // card: shaping each again was most of a page's build.
        if (auto it = runs_.find(run); it != runs_.end()) return it->second;
        const double w =
            metrics_.horizontalAdvance(QString::fromUtf8(run.data(), qsizetype(run.size()))) /
            scale_;
        if (runs_.size() >= kRunLimit) runs_.clear();
        runs_.emplace(std::string(run), w);
        return w;
    }
    double advance(char32_t c) const override {
        if (c < kLatin) {
            double& known = latin_[c];
            if (std::isnan(known)) known = measure(c);
            return known;
        }
        if (auto it = other_.find(c); it != other_.end()) return it->second;
        const double w = measure(c);
        // Hostile text can name every code point there is: the table stays bounded.
        if (other_.size() < kOtherLimit) other_.emplace(c, w);
        return w;
    }
    double lineHeight() const { return metrics_.height() / scale_; }

private:
    static constexpr std::size_t kShapedRun = 24;
    static constexpr char32_t kLatin = 0x800;
    static constexpr std::size_t kOtherLimit = 4096;
    static constexpr std::size_t kRunLimit = 8192;

    // Looks a run up by its view, without making a string of it.
    struct RunHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    double measure(char32_t c) const {
        return metrics_.horizontalAdvance(QString::fromUcs4(&c, 1)) / scale_;
    }

    QFont font_;
    QFontMetricsF metrics_;
    double scale_;
    mutable std::vector<double> latin_ = std::vector<double>(kLatin, std::nan(""));
    mutable std::unordered_map<char32_t, double> other_;
    mutable std::unordered_map<std::string, double, RunHash, std::equal_to<>> runs_;
};

QtFontEngine::QtFontEngine(const FontBook& fonts, double contentScale)
    : fonts_(fonts), scale_(contentScale) {}
QtFontEngine::~QtFontEngine() = default;

QFont QtFontEngine::deviceFont(const std::string& font, double size) const {
    return fonts_.font(font, size * scale_);
}

QtFontEngine::Advances& QtFontEngine::advances(const std::string& font, double size) const {
    const QFont device = deviceFont(font, size);
    auto key = std::make_pair(font, size);
    auto it = advances_.find(key);
    // A name's font file is read at its first use, so the font behind a name can change.
    if (it != advances_.end() && it->second->font() == device) return *it->second;
    // Sizes animated in small steps would each make a table: start again past a bound.
    if (advances_.size() >= 64) advances_.clear();
    auto& slot = advances_[std::move(key)];
    slot = std::make_unique<Advances>(device, scale_);
    return *slot;
}

TextLayout QtFontEngine::layout(std::string_view text, const std::string& font, double size,
                                double maxWidth) const {
    const Advances& measure = advances(font, size);
    return wrapText(text, maxWidth, measure.lineHeight(), measure);
}

}  // namespace plat::qt
