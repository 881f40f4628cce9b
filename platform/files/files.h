#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/directory.h"

namespace plat {

class Files {
public:
    struct Roots {
        std::filesystem::path documents;
        std::filesystem::path temporary;
        std::filesystem::path resource;
    };

    // Documents under the XDG data directory, Temporary under the XDG cache directory,
    // both in a folder named appName; resource is where the installed files are.
    static Roots standardRoots(const std::string& appName, const std::filesystem::path& resource);

    // Creates the documents and temporary folders if they are missing.
    explicit Files(Roots roots);

    const std::filesystem::path& dir(Directory d) const;
    std::filesystem::path pathFor(const std::string& fileName, Directory d) const;

    // Absent when the file is missing or cannot be read.
    static std::optional<std::string> readText(const std::filesystem::path& path);
    // Written through a temporary file, so a failed write keeps the old content.
    static bool writeText(const std::filesystem::path& path, const std::string& text);
    static bool exists(const std::filesystem::path& path);

private:
    Roots roots_;
};

}  // namespace plat
