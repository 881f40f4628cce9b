/*
 * Sends events through the analytics client and compares its two outputs, the log file on disk and
 * the in-memory native record. The client drops events until init has given it a key, and the
 * single test walks through that order before it checks the format of the lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/native/native-record.h"
#include "platform/services/analytics-client.h"

namespace {

// Gives an empty list when the file cannot be opened.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class AnalyticsClientTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs and other tests out of this folder.
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("analytics-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Nothing here creates the data folder, so the log appears only if the client makes it.
    std::filesystem::path log_ = dir_ / "data" / "analytics.log";
    plat::NativeRecord record_;
    // Declared last because it is built from record_ and log_.
    plat::AnalyticsClient client_{record_, log_.string()};

    void TearDown() override { std::filesystem::remove_all(dir_); }
};

TEST_F(AnalyticsClientTest, WritesOneTimedLinePerEventOnceItHasAKey) {
    client_.logEvent("view;Menu;Menu;");  // before init: dropped
    client_.init("");
    client_.logEvent("view;Menu;Menu;");  // empty key: still dropped
    EXPECT_FALSE(std::filesystem::exists(log_));
    EXPECT_TRUE(record_.analyticsEvents.empty());

    client_.init("KEY");
    client_.logEvent("view;Notícias;Notícias;");
    client_.logEvent("view;Previews;Play;Álbum;Canção");
    client_.logEvent("two\nlines;");

    const auto lines = linesOf(log_);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(record_.analyticsEvents,
              (std::vector<std::string>{"view;Notícias;Notícias;",
                                        "view;Previews;Play;Álbum;Canção", "two\nlines;"}));
    for (const auto& line : lines) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        // The time fills columns 0 to 19 and the tab is column 20, so the event text starts at 21.
        EXPECT_EQ(tab, 20u) << "ISO time with seconds: " << line;
    }
    EXPECT_EQ(lines[0].substr(21), "view;Notícias;Notícias;");
    // The line break becomes a space in the file, which keeps one event on one line; the record
    // above keeps the text unchanged.
    EXPECT_EQ(lines[2].substr(21), "two lines;");
}

}  // namespace
