/*
 * Turns font names into Qt fonts at a pixel size. addFont() records a file, and the first named()
 * call for that name loads it and keeps the outcome. font() prefers such a file, then a family Qt
 * has, then Lato, and caches the last two by name without a size.
 */
#include "platform/qt/font-book.h"

#include <QFontDatabase>
#include <QRawFont>
#include <cmath>
#include <filesystem>

#include "platform/runtime/log.h"

namespace plat::qt {

namespace {

std::optional<QFont> loadFont(const std::string& name, const std::string& file) {
    const QString path = QString::fromStdString(file);
    int id = QFontDatabase::addApplicationFont(path);
    QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        log("font: cannot load ", file, " for ", name);
        return std::nullopt;
    }
    // Supplies the file's own weight and style, which the family name alone does not select; the
    // size given here does not reach the result.
    QRawFont raw(path, 12);
    QFont f(families.front());
    if (raw.isValid()) {
        f.setWeight(QFont::Weight(raw.weight()));
        f.setStyle(raw.style());
        // Keeps the exact face (Light vs Regular) when a family has several of one weight.
        f.setStyleName(raw.styleName());
    }
    return f;
}

}  // namespace

bool FontBook::addFont(const std::string& name, const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log("font: no file ", file, " for ", name);
        return false;
    }
    // Adding a name again replaces its entry, so the next use loads the new file.
    named_[name] = Named{file, false, std::nullopt};
    return true;
}

const QFont* FontBook::named(const std::string& name) const {
    auto it = named_.find(name);
    if (it == named_.end()) return nullptr;
    Named& n = it->second;
    if (!n.loaded) {
        // Set before the attempt, so a file that fails is tried and logged once.
        n.loaded = true;
        n.font = loadFont(name, n.file);
    }
    return n.font ? &*n.font : nullptr;
}

QFont FontBook::font(const std::string& name, double pixelSize) const {
    QFont f;
    // Checked ahead of resolved_, so a file added after a name fell back still wins.
    if (const QFont* given = named(name)) {
        f = *given;
    } else if (auto known = resolved_.find(name); known != resolved_.end()) {
        f = known->second;
    } else {
        f = !name.empty() && QFontDatabase::hasFamily(QString::fromStdString(name))
                ? QFont(QString::fromStdString(name))
                : QFont(QStringLiteral("Lato"));
        resolved_.emplace(name, f);
    }
    // 12.5 becomes 13, and 0.3 rounds to 0 but is raised to 1, as Qt needs a size above zero.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace plat::qt
