#pragma once
// A content file that cannot be used. The message names the file, the path inside it and the field.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& path, const std::string& problem)
        : std::runtime_error(Compose(file, path, problem)), file(file), path(path) {}

    const std::string& File() const { return file; }
    const std::string& Path() const { return path; }

private:
    static std::string Compose(const std::string& file, const std::string& path, const std::string& problem) {
        std::string s = file.empty() ? std::string("<content>") : file;
        if (!path.empty()) s += ": " + path;
        return s + ": " + problem;
    }
    std::string file;
    std::string path;
};

}  // namespace engine
