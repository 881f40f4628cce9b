#pragma once
// Merging and appending the content lists the screens page through (records are sorted
// newest first by their DateRecord).
#include <functional>
#include <vector>

namespace vq {

template <class T>
void appendTable(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

// Merges two lists sorted newest first into one sorted newest first. On equal dates the
// second list's item comes first. `dateOf` gives an item's DateRecord.
template <class T, class DateOf>
std::vector<T> mergeTablesOrderedByDate(const std::vector<T>& first, const std::vector<T>& second,
                                        DateOf dateOf) {
    std::vector<T> merged;
    merged.reserve(first.size() + second.size());
    auto a = first.begin(), b = second.begin();
    while (a != first.end() && b != second.end()) {
        if (std::invoke(dateOf, *a).sortKey() > std::invoke(dateOf, *b).sortKey()) {
            merged.push_back(*a++);
        } else {
            merged.push_back(*b++);
        }
    }
    merged.insert(merged.end(), a, first.end());
    merged.insert(merged.end(), b, second.end());
    return merged;
}

}  // namespace vq
