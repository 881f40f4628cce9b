/*
 * Checks how a first run is told from a later one by a marker file in the documents folder. A run
 * counts as first unless the file holds exactly the expected text, and asking the question also
 * writes that text. The tests work in a real folder named after the test, so the answer can be
 * compared with what is on disk.
 */
#include "toolkit/first-run-file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "context/context.h"
#include "platform/files/files.h"
#include "platform/platform.h"
#include "toolkit/utilities.h"

namespace vq {
namespace {

namespace fs = std::filesystem;

class FirstRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("vq-first-run-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of a run that ended before TearDown would make a fresh install look like a
        // later run.
        fs::remove_all(root);
        files = std::make_unique<plat::Files>(
            plat::Files::Roots{root / "docs", root / "tmp", root / "res"});
        platform.files = files.get();
    }
    void TearDown() override { fs::remove_all(root); }

    // A new Context per call plays a new start of the app, so the file has to carry the answer.
    bool freshRunIsFirst() {
        Context ctx(platform);
        return Aux(ctx).isFirstRun();
    }
    fs::path marker() const { return root / "docs" / "sobre.ini"; }

    fs::path root;
    std::unique_ptr<plat::Files> files;
    plat::Platform platform;
};

TEST_F(FirstRun, StorageLoadsOnlyWhatWasSaved) {
    KtStorage storage(*files);
    EXPECT_FALSE(storage.load().has_value());
    ASSERT_TRUE(storage.save("App Oficial Vexa"));
    EXPECT_EQ(storage.load(), "App Oficial Vexa");
    ASSERT_TRUE(storage.save("x"));
    EXPECT_EQ(storage.load(), "x");  // replaced, not appended
}

TEST_F(FirstRun, FreshInstallThenLaterRuns) {
    EXPECT_TRUE(freshRunIsFirst());
    EXPECT_EQ(plat::Files::readText(marker()), "App Oficial Vexa");
    EXPECT_FALSE(freshRunIsFirst());
    EXPECT_FALSE(freshRunIsFirst());
}

TEST_F(FirstRun, OtherMarkerContentIsAFirstRunAndIsOverwritten) {
    // The whole text must match: one trailing newline is enough to count as a first run.
    for (const char* old : {"", "App Oficial Vexa\n", "versão antiga"}) {
        ASSERT_TRUE(plat::Files::writeText(marker(), old));
        EXPECT_TRUE(freshRunIsFirst()) << old;
        EXPECT_EQ(plat::Files::readText(marker()), "App Oficial Vexa");
    }
}

TEST_F(FirstRun, UnwritableMarkerMakesEveryRunFirst) {
    // Nothing can be saved under that name, so the answer stays true.
    fs::create_directories(marker());  // a folder where the file should be
    EXPECT_TRUE(freshRunIsFirst());
    EXPECT_TRUE(freshRunIsFirst());
}

}  // namespace
}  // namespace vq
