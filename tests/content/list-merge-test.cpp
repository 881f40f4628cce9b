/*
 * Checks that two lists, each already sorted newest first, merge into one list in the same order,
 * with the second list's item ahead when the dates are equal. Each case builds its items with
 * dated, merges them through a pointer to the date member and compares the names alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/date-record.h"
#include "content/list-merge.h"

namespace vq::test {
namespace {

struct Dated {
    std::string name;
    DateRecord date;
};

// The year is fixed at 2024, so month, day and hour decide the order; an item given no hour gets
// hour 0.
Dated dated(std::string name, int day, int month, int hour = 0) {
    Dated item{std::move(name), {}};
    item.date.day.value = day;
    item.date.month.value = month;
    item.date.year.value = 2024;
    item.date.hour.value = hour;
    return item;
}

std::vector<std::string> names(const std::vector<Dated>& list) {
    std::vector<std::string> out;
    for (const auto& item : list) out.push_back(item.name);
    return out;
}

TEST(MergeTablesOrderedByDate, NewestFirstAndTheSecondListFirstOnATie) {
    struct Case {
        std::vector<Dated> first, second;
        std::vector<std::string> merged;
    } cases[] = {
        {{dated("10 May", 10, 5), dated("1 May", 1, 5)},
         {dated("5 May", 5, 5)},
         {"10 May", "5 May", "1 May"}},
        {{dated("a", 5, 5)}, {dated("b", 5, 5)}, {"b", "a"}},
        // The hour decides within a day; what is left of the longer list follows in order.
        {{dated("evening", 5, 5, 20), dated("April", 1, 4)},
         {dated("morning", 5, 5, 8)},
         {"evening", "morning", "April"}},
        {{}, {dated("only", 1, 1)}, {"only"}},
        {{dated("only", 1, 1)}, {}, {"only"}},
    };
    // A failure is labelled with the first expected name, so each case must expect at least one.
    for (const auto& c : cases) {
        auto merged = mergeTablesOrderedByDate(c.first, c.second, &Dated::date);
        EXPECT_EQ(names(merged), c.merged) << c.merged.front();
    }
}

}  // namespace
}  // namespace vq::test
