#pragma once
// The one text the app keeps across launches: the first-run marker in "sobre.ini".
#include <optional>
#include <string>

namespace plat {
class Files;
}

namespace vq {

class KtStorage {
public:
    explicit KtStorage(plat::Files& files) : files_(files) {}

    // Replaces the file's content; false when it cannot be written.
    bool save(const std::string& text);
    // Absent when the file cannot be opened, as before the first save.
    std::optional<std::string> load() const;

private:
    plat::Files& files_;
};

}  // namespace vq
