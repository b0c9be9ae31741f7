#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder of its own for one test, removed with everything in it
// afterwards, so that tests running at the same time never share a file.
class TempDir {
public:
    TempDir() {
        char name[] = "/tmp/test.XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string file(const std::string &name) const { return path + "/" + name; }

    std::string path;
};
