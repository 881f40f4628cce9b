/*
 * Names a cached picture after the MD5 of its whole address, keeping a short extension.
 */
#include "support/image-file-name.h"

#include "platform/data/encoding.h"
#include "support/utf8.h"

namespace vq {

std::string imageFileName(std::string_view url) {
    const std::size_t slash = url.rfind('/');
    std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    auto chars = characters(segment);
    std::string ext;
    for (std::size_t i = chars.size() >= 4 ? chars.size() - 4 : 0; i < chars.size(); ++i)
        ext += chars[i];
    // "a.png" gives ".png", then "png"; "a.jpeg" gives "jpeg" at once.
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    return plat::md5Hex(url) + "." + ext;
}

}  // namespace vq
