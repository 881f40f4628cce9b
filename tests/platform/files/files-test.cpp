/*
 * Checks reading and writing of small text files under temporary roots, and the choice of the
 * standard roots from the environment. The fixture gives each test an empty folder of its own,
 * while the roots test changes process-wide variables and restores them on leaving its scope.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/files/files.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and the process id keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("vq-files-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // Constructed only after the old folder is gone, because construction creates the writable
        // directories; hence the optional.
        files_.emplace(Files::Roots{root_ / "docs", root_ / "tmp", root_ / "res"});
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    std::optional<Files> files_;
};

TEST_F(FilesTest, WritableDirectoriesAreCreatedAndTextRoundTrips) {
    EXPECT_TRUE(fs::is_directory(files_->dir(Directory::Documents)));
    EXPECT_TRUE(fs::is_directory(files_->dir(Directory::Temporary)));
    const fs::path marker = files_->pathFor("sobre.ini", Directory::Documents);
    // A missing file gives no value, which differs from the empty string that an empty file gives
    // below.
    EXPECT_FALSE(Files::readText(marker));
    ASSERT_TRUE(Files::writeText(marker, "visto"));
    EXPECT_EQ(Files::readText(marker), "visto");
    ASSERT_TRUE(Files::writeText(marker, ""));
    EXPECT_EQ(Files::readText(marker), "");
}

TEST_F(FilesTest, UnreadableOrUnwritablePlacesFailCleanly) {
    EXPECT_FALSE(Files::readText(files_->dir(Directory::Documents)));  // a folder
    EXPECT_FALSE(Files::writeText(root_ / "missing" / "x.txt", "a"));
    // A failed write must not create the parent folder on the way.
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

// Puts the variables back, so later tests in this process see the real ones.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, since setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() { old_ ? (void)::setenv(name_, old_->c_str(), 1) : (void)::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilesRoots, FollowXdgDirectories) {
    ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv cache("XDG_CACHE_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/fan");
    const auto roots = Files::standardRoots("velimar", "/opt/res");
    EXPECT_EQ(roots.documents, fs::path("/xdg/data/velimar"));
    // XDG paths must be absolute, so the relative cache value is passed over for .cache under
    // HOME.
    EXPECT_EQ(roots.temporary, fs::path("/home/fan/.cache/velimar"));
    EXPECT_EQ(roots.resource, fs::path("/opt/res"));
}

}  // namespace
}  // namespace plat
