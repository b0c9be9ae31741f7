#include "foundation/FileData.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FILE *openRegularFile(const char *fileName) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    // Regular files ignore O_NONBLOCK; it is cleared so that nothing relies on that.
    int flags = fcntl(fd, F_GETFL);
    FILE *file = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        int reason = errno;
        close(fd);
        errno = reason;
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
