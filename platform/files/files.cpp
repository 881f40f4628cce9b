/*
 * Maps each directory kind to a root path and reads, writes and tests files. File errors come back
 * as an empty optional or false. The constructor ignores a folder it could not create, so such a
 * failure shows up later, when a write under that root returns false.
 */
#include "platform/files/files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {
fs::path xdgDir(const char* variable, const char* fallbackUnderHome) {
    // An unset, empty or relative value falls through to the folder under HOME.
    if (const char* v = std::getenv(variable); v && *v && fs::path(v).is_absolute()) return v;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / fallbackUnderHome;
}
}  // namespace

Files::Roots Files::standardRoots(const std::string& appName, const fs::path& resource) {
    return {xdgDir("XDG_DATA_HOME", ".local/share") / appName,
            xdgDir("XDG_CACHE_HOME", ".cache") / appName, resource};
}

Files::Files(Roots roots) : roots_(std::move(roots)) {
    std::error_code ec;
    fs::create_directories(roots_.documents, ec);
    fs::create_directories(roots_.temporary, ec);
}

const fs::path& Files::dir(Directory d) const {
    switch (d) {
        case Directory::Documents:
            return roots_.documents;
        case Directory::Temporary:
            return roots_.temporary;
        case Directory::Resource:
            break;
    }
    return roots_.resource;
}

fs::path Files::pathFor(const std::string& fileName, Directory d) const {
    return dir(d) / fileName;
}

std::optional<std::string> Files::readText(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file sets the fail state on out, not the bad state on in, so it gives an empty
    // string and not nullopt.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool Files::writeText(const fs::path& path, const std::string& text) {
    fs::path partial = path;
    // The partial file lies beside the target, so the rename stays within one file system.
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so an error such as a full disk is seen here, before the old
        // file is replaced.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(partial, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(partial, path, ec);
    if (!ec) return true;
    fs::remove(partial, ec);
    return false;
}

bool Files::exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace plat
