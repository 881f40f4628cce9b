// Picture files are probed from their headers; the shipped resources once per name,
// the folders the app writes into every time (a download may land there later).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "platform/qt/application.h"
#include "platform/qt/qt-image-source.h"

namespace plat::qt {
namespace {

namespace fs = std::filesystem;

TEST(QtImageSource, ResourcesAreLookedUpOnceOtherFoldersEveryTime) {
    ensureApplication(true);
    const fs::path root =
        fs::temp_directory_path() / ("vq-image-source-" + std::to_string(getpid()));
    fs::create_directories(root);
    auto folderOf = [&](Directory dir) {
        return root / (dir == Directory::Resource ? "resource" : "temporary");
    };
    QtImageSource source(
        [&](Directory dir, const std::string& file) { return folderOf(dir) / file; });
    struct Case {
        Directory dir;
        bool remembered;
    };
    for (const Case c : {Case{Directory::Resource, true}, Case{Directory::Temporary, false}}) {
        SCOPED_TRACE(toString(c.dir));
        const fs::path folder = folderOf(c.dir);
        fs::create_directories(folder);
        const std::string file = "p.png";
        EXPECT_FALSE(source.probe(c.dir, file));
        QImage picture(12, 7, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / file).string())));
        const std::optional<PixelSize> appeared = source.probe(c.dir, file);
        EXPECT_EQ(appeared.has_value(), !c.remembered);
        // A picture named without its extension is not searched for under others.
        EXPECT_FALSE(source.probe(c.dir, "p"));
        if (c.remembered) continue;
        EXPECT_EQ(*appeared, (PixelSize{12, 7}));
    }
    // Found once, a resource stays found.
    QImage other(3, 4, QImage::Format_RGB32);
    other.fill(Qt::red);
    ASSERT_TRUE(other.save(QString::fromStdString((root / "resource" / "q.png").string())));
    EXPECT_EQ(source.probe(Directory::Resource, "q.png"), (PixelSize{3, 4}));
    fs::remove(root / "resource" / "q.png");
    EXPECT_EQ(source.probe(Directory::Resource, "q.png"), (PixelSize{3, 4}));
    fs::remove_all(root);
}

}  // namespace
}  // namespace plat::qt
