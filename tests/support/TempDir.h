#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#ifndef _WIN32
#include <sys/stat.h>
#endif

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

// A name whose reading would wait for good, which readers must refuse
// without waiting: a FIFO in dir; on Windows, which has none in a folder,
// the console device. Empty when it cannot be made.
inline std::string waitingFile(const TempDir &dir, const std::string &name) {
#ifdef _WIN32
    (void)dir;
    (void)name;
    return "CON";
#else
    std::string path = dir.file(name);
    return mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
#endif
}
