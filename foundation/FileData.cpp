#include "foundation/FileData.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FILE *openWithoutWaiting(const char *fileName, int flags, const char *mode) {
    int fd = open(fileName, flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Once open, the stream blocks as any other: nothing relies on O_NONBLOCK.
    int fileFlags = fcntl(fd, F_GETFL);
    FILE *file = fileFlags >= 0 && fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK) == 0 ? fdopen(fd, mode) : nullptr;
    if (!file) {
        int reason = errno;
        close(fd);
        errno = reason;
    }
    return file;
}

FILE *openRegularFile(const char *fileName) {
    FILE *file = openWithoutWaiting(fileName, O_RDONLY, "rb");
    if (!file) return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        fclose(file);
        errno = EINVAL;
        return nullptr;
    }
    return file;
}

bool readFile(const char *fileName, FileData &file, size_t maxSize) {
    file.data = nullptr;
    file.size = 0;
    FILE *f = openRegularFile(fileName);
    if (!f) return false;
    struct stat info;
    bool ok = fstat(fileno(f), &info) == 0;
    if (ok && uint64_t(info.st_size) > maxSize) {
        errno = EFBIG;
        ok = false;
    }
    if (ok) {
        size_t size = size_t(info.st_size);
        // One spare byte, so that an empty file still gets a block and text ends in NUL.
        file.data = static_cast<unsigned char *>(malloc(size + 1));
        ok = file.data && fread(file.data, 1, size, f) == size;
        if (ok) file.data[size] = '\0';
        else if (file.data) errno = EIO;
        file.size = size;
    }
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
