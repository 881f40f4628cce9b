/*
 * Turns the app's font names into Qt fonts. addFont registers a file with Qt's font database and
 * keeps a font for its first family; font looks there first, then among names resolved earlier,
 * and asks the database last. Stored fonts are templates: each call sizes its own copy.
 */
#include "platform/qt/font_book.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <cmath>

#include "platform/runtime/log.h"

namespace plat::qt {

bool FontBook::addFont(const std::string& name, const std::string& file) {
    const QString path = QString::fromStdString(file);
    int id = QFontDatabase::addApplicationFont(path);
    QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        log("font: cannot load ", file, " for ", name);
        return false;
    }
    QRawFont raw(path, 12);
    QFont f(families.front());
    if (raw.isValid()) {
        f.setWeight(QFont::Weight(raw.weight()));
        f.setStyle(raw.style());
        // Keeps the exact face (Light vs Regular) when a family has several of one weight.
        f.setStyleName(raw.styleName());
    }
    // Adding a name again replaces its font. As this map is searched first, a name already cached
    // as a fallback switches to the file too.
    named_[name] = f;
    return true;
}

QFont FontBook::font(const std::string& name, double pixelSize) const {
    QFont f;
    if (auto it = named_.find(name); it != named_.end()) {
        f = it->second;
    } else if (auto known = resolved_.find(name); known != resolved_.end()) {
        f = known->second;
    } else {
        f = !name.empty() && QFontDatabase::hasFamily(QString::fromStdString(name))
                ? QFont(QString::fromStdString(name))
                : QFont(QStringLiteral("Lato"));
        resolved_.emplace(name, f);
    }
    // Qt refuses pixel sizes of zero or less, so 0.4, which rounds to 0, becomes 1; 12.5 becomes
    // 13.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace plat::qt
