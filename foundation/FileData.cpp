/*
 * Loads a regular file whole into one malloc'd block, which the caller hands to releaseFile, and
 * puts the reasons for failure into words.
 */
#include "foundation/FileData.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

bool readFile(const char *fileName, FileData &file, size_t maxSize) {
    file.data = nullptr;
    file.size = 0;
    FILE *f = openRegularFile(fileName);
    if (!f) return false;
    uint64_t fileSize = 0;
    bool ok = getOpenFileSize(f, fileSize);
    // Checked before anything is allocated; the default limit, SIZE_MAX - 1, also keeps size + 1
    // from wrapping to 0.
    if (ok && fileSize > maxSize) {
        errno = EFBIG;
        ok = false;
    }
    if (ok) {
        size_t size = size_t(fileSize);
        // One spare byte, so that an empty file still gets a block and text ends in NUL.
        file.data = static_cast<unsigned char *>(malloc(size + 1));
        // A file that has shrunk since its size was taken reads short and fails with EIO.
        ok = file.data && fread(file.data, 1, size, f) == size;
        if (ok) file.data[size] = '\0';
        else if (file.data) errno = EIO;
        file.size = size;
    }
    // fclose and free may change errno, so the reason is carried past both.
    int reason = errno;
    fclose(f);
    if (!ok) {
        releaseFile(file);
        errno = reason;
    }
    return ok;
}

void releaseFile(FileData &file) {
    free(file.data);
    file.data = nullptr;
    file.size = 0;
}

const char *describeFileError(int error) {
    return error == EINVAL ? "not a regular file" : strerror(error);
}

const char *unusableReason(const char *fileName, const char *damaged) {
    FILE *file = openRegularFile(fileName);
    if (!file) return describeFileError(errno);
    fclose(file);
    return damaged;
}
