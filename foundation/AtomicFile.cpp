#include "foundation/AtomicFile.h"

#include "foundation/FileData.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The permissions a new file gets from the umask.
mode_t newFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::open(const char *name, bool claim) {
    discard();
    path = name;
    target = name;
    temp.clear();
    struct stat info;
    bool exists = stat(name, &info) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && claim) {
        errno = EEXIST;
        return false;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        file = openWithoutWaiting(name, O_WRONLY, "wb");
        return file != nullptr;
    }
    if (exists) {
        char *resolved = realpath(name, nullptr);
        if (!resolved) return false;
        target = resolved;
        free(resolved);
    }
    if (claim && !claimFileName(name)) return false;
    claimed = claim;

    size_t slash = target.rfind('/');
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    temp = target.substr(0, base) + "." + target.substr(base) + ".XXXXXX";
    int fd = mkostemp(&temp[0], O_CLOEXEC);
    if (fd < 0) {
        temp.clear();
        discard();
        return false;
    }
    // mkstemp makes the file private; it gets what the file it replaces had.
    fchmod(fd, exists ? info.st_mode & 07777 : newFileMode());
    file = fdopen(fd, "wb");
    if (!file) {
        int reason = errno;
        close(fd);
        errno = reason;
        discard();
        return false;
    }
    return true;
}

bool AtomicFile::write(const void *data, size_t size) {
    if (!file) {
        errno = EBADF;
        return false;
    }
    return fwrite(data, 1, size, file) == size;
}

bool AtomicFile::flush() {
    if (!file) {
        errno = EBADF;
        return false;
    }
    return fflush(file) == 0 && !ferror(file);
}

bool AtomicFile::commit() {
    if (!flush()) {
        discard();
        return false;
    }
    bool direct = temp.empty();
    // A full disk may only show when the data reaches it.
    bool ok = direct || fsync(fileno(file)) == 0;
    int reason = ok ? 0 : errno;
    if (fclose(file) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    file = nullptr;
    if (ok && !direct && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        reason = errno;
    }
    if (ok) {
        temp.clear();
        claimed = false;
        return true;
    }
    discard();
    errno = reason;
    return false;
}

void AtomicFile::discard() {
    int reason = errno;
    if (file) fclose(file);
    file = nullptr;
    if (!temp.empty()) unlink(temp.c_str());
    temp.clear();
    if (claimed) unlink(path.c_str());
    claimed = false;
    errno = reason;
}

bool writeFileAtomically(const char *path, const void *data, size_t size) {
    AtomicFile file;
    return file.open(path) && file.write(data, size) && file.commit();
}

bool claimFileName(const char *path) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode());
    if (fd < 0) return false;
    close(fd);
    return true;
}
