/*
 * Checks a queue that can grow and shrink at both ends, with its items keyed by an index running
 * from first to last. Empty means first is 1 and last is 0, and the type decides which end pop
 * takes from.
 */
#include "navigation/history-queue.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(KtQueue, BothEndsAndTheTypeOfPop) {
    KtQueue<int> q;
    EXPECT_FALSE(q.pop().has_value());
    EXPECT_EQ(q.first, 1);
    EXPECT_EQ(q.last, 0);

    q.pushTop(2);
    q.pushTop(3);
    q.pushBottom(1);  // below the bottom: first goes to 0
    EXPECT_EQ(q.first, 0);
    EXPECT_EQ(q.last, 2);
    EXPECT_EQ(*q.getLastItem(), 3);
    EXPECT_EQ(q.getData().at(0), 1);

    EXPECT_EQ(q.pop(), 3);  // lifo
    ASSERT_TRUE(q.setType("fifo"));
    EXPECT_EQ(q.pop(), 1);
    EXPECT_EQ(*q.getLastItem(), 2);  // the top, whatever the type
    EXPECT_EQ(q.pop(), 2);
    EXPECT_FALSE(q.popTop().has_value());
    EXPECT_FALSE(q.popBottom().has_value());
    EXPECT_EQ(q.getLastItem(), nullptr);

    q.push(7, true);
    q.push(8);
    // Clearing must reset both bounds as well as drop the items, or later pushes would continue
    // from old indexes.
    q.clear();
    EXPECT_EQ(q.first, 1);
    EXPECT_EQ(q.last, 0);
    EXPECT_TRUE(q.getData().empty());
}

TEST(KtQueue, SetType) {
    struct {
        std::optional<std::string_view> name;
        bool accepted;
        const char* type;
    } cases[] = {{std::nullopt, true, "lifo"}, {"filo", true, "lifo"}, {"stack", true, "lifo"},
                 {"lifo", true, "lifo"},       {"fifo", true, "fifo"}, {"queue", false, "fifo"},
                 {"FIFO", false, "fifo"}};
    for (const auto& c : cases) {
        KtQueue<int> q;
        // Starting from fifo tells an accepted name that selects lifo from a refused one, which
        // must leave the type alone.
        q.type = "fifo";
        EXPECT_EQ(q.setType(c.name), c.accepted) << c.name.value_or("(absent)");
        EXPECT_EQ(q.type, c.type) << c.name.value_or("(absent)");
    }
}

}  // namespace
}  // namespace vq
