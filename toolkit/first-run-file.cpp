/*
 * Writes and reads one text under a fixed name in the documents directory; save and load must
 * build the same path.
 */
#include "toolkit/first-run-file.h"

#include "platform/files/files.h"

namespace vq {

namespace {
constexpr const char* kFileName = "sobre.ini";
}

bool KtStorage::save(const std::string& text) {
    return plat::Files::writeText(files_.pathFor(kFileName, plat::Directory::Documents), text);
}

std::optional<std::string> KtStorage::load() const {
    return plat::Files::readText(files_.pathFor(kFileName, plat::Directory::Documents));
}

}  // namespace vq
