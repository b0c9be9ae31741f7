#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A fresh folder of its own for one test, removed with everything in it
// afterwards, so that tests running at the same time never share a file.
// The path has '/' between names on every system.
class TempDir {
public:
    TempDir() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path.empty(); attempt++) {
            std::filesystem::path candidate = base / ("test." + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error)) path = candidate.generic_string();
        }
    }
    ~TempDir() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string file(const std::string &name) const { return path + "/" + name; }

    std::string path;
};
