#pragma once
// Picture files of the three directories, probed from their headers. The resources
// ship with the app and never change: each name there is looked up once.
#include <QImage>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/display/image-source.h"

namespace plat::qt {

class QtImageSource final : public ImageSource {
public:
    using Resolve = std::function<std::filesystem::path(Directory dir, const std::string& file)>;
    explicit QtImageSource(Resolve resolve) : resolve_(std::move(resolve)) {}

    std::optional<PixelSize> probe(Directory dir, const std::string& file) const override;
    // Pictures made in memory (a web view's still picture), probed and drawn as if they
    // were the file `file` of the temporary directory; a null image lets one go.
    void hold(const std::string& file, QImage picture);
    const QImage* held(Directory dir, const std::string& file) const;
    std::filesystem::path path(Directory dir, const std::string& file) const {
        return resolve_(dir, file);
    }

private:
    Resolve resolve_;
    mutable std::map<std::string, std::optional<PixelSize>> resources_;
    std::map<std::string, QImage, std::less<>> held_;
};

}  // namespace plat::qt
