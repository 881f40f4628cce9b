#pragma once
// A double-ended queue over integer indexes: first starts at 1, last at 0, and the
// queue is empty while last < first. pop() takes from the top ("lifo") or the bottom.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

template <class Item>
class KtQueue {
public:
    std::string type = "lifo";
    int first = 1;
    int last = 0;

    bool empty() const { return last < first; }

    void push(Item item, bool bottom = false) {
        if (bottom)
            data_.insert_or_assign(--first, std::move(item));
        else
            data_.insert_or_assign(++last, std::move(item));
    }
    void pushTop(Item item) { push(std::move(item), false); }
    void pushBottom(Item item) { push(std::move(item), true); }

    std::optional<Item> popTop() {
        if (empty()) return std::nullopt;
        return take(last--);
    }
    std::optional<Item> popBottom() {
        if (empty()) return std::nullopt;
        return take(first++);
    }
    std::optional<Item> pop() { return type == "fifo" ? popBottom() : popTop(); }

    // Absent, "filo" and "stack" mean "lifo"; any unknown name keeps the type.
    bool setType(std::optional<std::string_view> name = std::nullopt) {
        if (!name || *name == "filo" || *name == "stack" || *name == "lifo") {
            type = "lifo";
        } else if (*name == "fifo") {
            type = "fifo";
        } else {
            return false;
        }
        return true;
    }

    const std::map<int, Item>& getData() const { return data_; }
    const Item* getLastItem() const {
        if (empty()) return nullptr;
        auto it = data_.find(last);
        return it == data_.end() ? nullptr : &it->second;
    }

    void clear() {
        data_.clear();
        first = 1;
        last = 0;
    }

private:
    Item take(int index) {
        auto node = data_.extract(index);
        return std::move(node.mapped());
    }

    std::map<int, Item> data_;
};

}  // namespace vq
