#include "image/ImageFile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool readFile(const char *fileName, FileData &file) {
    file.data = nullptr;
    file.size = 0;
    FILE *f = fopen(fileName, "rb");
    if (!f) return false;
    bool ok = fseek(f, 0, SEEK_END) == 0;
    long size = ok ? ftell(f) : -1;
    ok = size >= 0 && fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        // One spare byte, so that an empty file still gets a block.
        file.data = static_cast<unsigned char *>(malloc(size_t(size) + 1));
        file.size = fread(file.data, 1, size_t(size), f);
        ok = file.size == size_t(size);
    }
    fclose(f);
    if (!ok) releaseFile(file);
    return ok;
}

void releaseFile(FileData &file) {
    free(file.data);
    file.data = nullptr;
    file.size = 0;
}

bool writeFile(const char *fileName, const void *data, size_t size) {
    FILE *f = fopen(fileName, "wb");
    if (!f) return false;
    fwrite(data, 1, size, f);
    fclose(f);
    return true;
}

bool hasExtension(const char *fileName, const char *extension) {
    const char *dot = strrchr(fileName, '.');
    if (!dot) return false;
    for (; *dot && *extension; dot++, extension++) {
        if (tolower(static_cast<unsigned char>(*dot)) != tolower(static_cast<unsigned char>(*extension))) return false;
    }
    return *dot == *extension;
}
