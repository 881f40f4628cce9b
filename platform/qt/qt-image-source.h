#pragma once
// Picture files of the three directories, probed from their headers.
#include <filesystem>
#include <functional>

#include "platform/display/image-source.h"

namespace plat::qt {

class QtImageSource final : public ImageSource {
public:
    using Resolve = std::function<std::filesystem::path(Directory dir, const std::string& file)>;
    explicit QtImageSource(Resolve resolve) : resolve_(std::move(resolve)) {}

    std::optional<PixelSize> probe(Directory dir, const std::string& file) const override;
    std::filesystem::path path(Directory dir, const std::string& file) const {
        return resolve_(dir, file);
    }

private:
    Resolve resolve_;
};

}  // namespace plat::qt
