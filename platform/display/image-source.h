#pragma once
// Port: which picture files exist and their pixel sizes. The backend reads headers of
// real files; tests use MemoryImageSource.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/display/directory.h"

namespace plat {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class ImageSource {
public:
    virtual ~ImageSource() = default;
    // nullopt when the file is missing or not a readable picture.
    virtual std::optional<PixelSize> probe(Directory dir, const std::string& file) const = 0;
};

class MemoryImageSource final : public ImageSource {
public:
    void add(Directory dir, const std::string& file, PixelSize size) { files_[{dir, file}] = size; }
    void remove(Directory dir, const std::string& file) { files_.erase({dir, file}); }
    std::optional<PixelSize> probe(Directory dir, const std::string& file) const override {
        auto it = files_.find({dir, file});
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::pair<Directory, std::string>, PixelSize> files_;
};

}  // namespace plat
