#pragma once
// A bag of named values of any type: go-to parameters and scene variables.
#include <any>
#include <map>
#include <string>
#include <utility>

namespace plat {

class Params {
public:
    template <class T>
    Params& set(const std::string& key, T value) {
        values_[key] = std::move(value);
        return *this;
    }
    // Text literals are kept as std::string, so get<std::string> finds them.
    Params& set(const std::string& key, const char* value) { return set(key, std::string(value)); }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void erase(const std::string& key) { values_.erase(key); }
    bool empty() const { return values_.empty(); }

    // nullptr when absent or of another type.
    template <class T>
    const T* get(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    T* get(const std::string& key) {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    T value(const std::string& key, T fallback = T{}) const {
        const T* v = get<T>(key);
        return v ? *v : fallback;
    }
    const std::any* raw(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, std::any> values_;
};

}  // namespace plat
