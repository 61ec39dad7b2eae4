// TempDir: a fresh folder of its own for one test's files, removed with it. Its
// name is unique on the machine (mkdtemp), so several checkouts running their
// tests at once never share or remove each other's files.
#pragma once

#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <string>
#include <system_error>

class TempDir {
public:
    // `what` names the folder for whoever finds it left behind after a crash.
    explicit TempDir(const std::string& what)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("delverdom-" + what + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot make a test folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A file inside the folder.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
