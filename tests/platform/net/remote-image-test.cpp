/*
 * Tests loading a picture from an address into the temporary folder and showing it as an image in
 * a group, with no network involved. The fake client writes the body to disk at once but posts the
 * completion to the runtime, so nothing is reported until a test advances the clock. That gap lets
 * a test take the parent away while the load is under way. Outcomes are collected through record()
 * in events_, in the order they come.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "platform/display/image.h"
#include "platform/files/files.h"
#include "platform/native/native-record.h"
#include "platform/net/remote-image.h"
#include "tests/platform/widget/widget-world.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Answers downloads from a table of addresses, on the runtime's queue.
class FakeHttp final : public Http {
public:
    explicit FakeHttp(Runtime& runtime) : runtime_(runtime) {}
    std::map<std::string, std::string> bodies;
    std::vector<fs::path> writtenTo;

    void request(const std::string&, const std::string&, const HttpHeaders&, const std::string&,
                 int, Completion) override {}
    void download(const std::string& url, const fs::path& dir, const std::string& name,
                  DownloadCompletion done) override {
        auto it = bodies.find(url);
        DownloadResult r;
        if (it == bodies.end()) {
            // An address missing from bodies becomes a 404 failure, and no file is written.
            r = {true, 404, {}, HttpError::kStatus};
        } else {
            r = {false, 200, dir / name, {}};
            Files::writeText(r.path, it->second);
            writtenTo.push_back(r.path);
        }
        // done and r are copied into the lambda, because both are gone from the stack when the
        // runtime runs it.
        runtime_.post([done, r] { done(r); });
    }

private:
    Runtime& runtime_;
};

class RemoteImageTest : public ::testing::Test {
protected:
    RemoteImageTest()
        : root_(fs::temp_directory_path() / ("vq-remote-" + std::to_string(::getpid()))),
          files_({root_ / "docs", root_ / "tmp", root_ / "res"}) {
        http_.bodies["http://127.0.0.1/a.jpg"] = "jpeg bytes";
        // The display learns the picture's size from the file once it is there.
        w.images.add(Directory::Temporary, "abc.jpg", {200, 100});
    }
    ~RemoteImageTest() override { fs::remove_all(root_); }

    testing::WidgetWorld w;
    // Declared before files_, whose folders are built from it; w likewise comes before http_,
    // which keeps a reference to its runtime.
    fs::path root_;
    Files files_;
    FakeHttp http_{w.runtime};
    std::vector<RemoteImageEvent> events_;
    std::function<void(const RemoteImageEvent&)> record() {
        return [this](const RemoteImageEvent& e) { events_.push_back(e); };
    }
};

TEST_F(RemoteImageTest, ThePictureArrivesInItsFileAndAsAnImageOfTheParent) {
    Group* parent = w.display.stage().newGroup();
    loadRemoteImage(http_, files_, *parent, {"http://127.0.0.1/a.jpg", "abc.jpg"}, record());
    EXPECT_TRUE(events_.empty());
    w.runtime.advance(1);
    ASSERT_EQ(events_.size(), 1u);
    const auto& e = events_[0];
    ASSERT_FALSE(e.isError);
    ASSERT_NE(e.target, nullptr);
    EXPECT_EQ(e.target->parent(), parent);
    EXPECT_EQ(e.target->file(), "abc.jpg");
    EXPECT_DOUBLE_EQ(e.target->width(), 200);  // a plain file: one unit per pixel
    EXPECT_EQ(http_.writtenTo, std::vector<fs::path>{files_.dir(Directory::Temporary) / "abc.jpg"});

    // A size given in the request wins over that of the file: the image is 40 high instead of 100.
    loadRemoteImage(http_, files_, *parent,
                    {"http://127.0.0.1/a.jpg", "abc.jpg", Directory::Temporary, 50, 40}, record());
    w.runtime.advance(1);
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_DOUBLE_EQ(events_[1].target->height(), 40);
}

TEST_F(RemoteImageTest, FailuresAndVanishedParentsGiveNoImage) {
    Group* parent = w.display.stage().newGroup();
    loadRemoteImage(http_, files_, *parent, {"http://127.0.0.1/none.jpg", "x.jpg"}, record());
    Group* gone = w.display.stage().newGroup();
    loadRemoteImage(http_, files_, *gone, {"http://127.0.0.1/a.jpg", "abc.jpg"}, record());
    // The download itself succeeds; the parent is removed before the completion runs, and this
    // alone makes the second event an error.
    gone->removeSelf();
    w.runtime.advance(20);
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_TRUE(events_[0].isError);
    EXPECT_EQ(events_[0].errorReason, HttpError::kStatus);
    EXPECT_TRUE(events_[1].isError);
    EXPECT_EQ(events_[1].errorReason, kParentGone);
    EXPECT_EQ(parent->numChildren(), 0u);
}

}  // namespace
}  // namespace plat
