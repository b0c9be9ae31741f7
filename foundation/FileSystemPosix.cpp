#include "foundation/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens with flags and O_NONBLOCK, so that a FIFO never makes the caller
// wait, and hands the file back as a blocking stream: nothing relies on
// O_NONBLOCK once it is open.
FILE *openWithoutWaiting(const char *path, int flags, const char *mode) {
    int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    int fileFlags = fcntl(fd, F_GETFL);
    FILE *file = fileFlags >= 0 && fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK) == 0 ? fdopen(fd, mode) : nullptr;
    if (!file) {
        int reason = errno;
        close(fd);
        errno = reason;
    }
    return file;
}

FileStatus statusOf(const struct stat &info) {
    FileStatus status;
    status.kind = S_ISREG(info.st_mode) ? FILE_REGULAR : S_ISDIR(info.st_mode) ? FILE_FOLDER : FILE_OTHER;
    status.size = uint64_t(info.st_size);
    status.modified = int64_t(info.st_mtime);
    status.mode = unsigned(info.st_mode & 07777);
    return status;
}

}  // namespace

bool getFileStatus(const char *path, FileStatus &status, bool followLinks) {
    struct stat info;
    if ((followLinks ? stat(path, &info) : lstat(path, &info)) != 0) return false;
    status = statusOf(info);
    return true;
}

FILE *openRegularFile(const char *path) {
    FILE *file = openWithoutWaiting(path, O_RDONLY, "rb");
    if (!file) return nullptr;
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        fclose(file);
        errno = EINVAL;
        return nullptr;
    }
    return file;
}

bool getOpenFileSize(FILE *file, uint64_t &size) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0) return false;
    size = uint64_t(info.st_size);
    return true;
}

FILE *openDeviceForWriting(const char *path) {
    return openWithoutWaiting(path, O_WRONLY, "wb");
}

FILE *createNewFile(const char *path, int mode) {
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    // Without a mode the umask decides, as for any new file.
    FILE *file = mode < 0 || fchmod(fd, mode_t(mode)) == 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        int reason = errno;
        close(fd);
        unlink(path);
        errno = reason;
    }
    return file;
}

bool syncFile(FILE *file) {
    return fsync(fileno(file)) == 0;
}

bool replaceFile(const char *from, const char *to) {
    return rename(from, to) == 0;
}

bool renameIfFree(const char *from, const char *to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    // Some file systems do not take the flag; a hard link refuses a taken
    // name just as well, and the temporary name is then let go.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    if (link(from, to) != 0) return false;
    unlink(from);
    return true;
}

bool removeFile(const char *path) {
    return unlink(path) == 0;
}

bool resolveWriteTarget(const char *path, std::string &target) {
    char *resolved = realpath(path, nullptr);
    if (resolved) {
        target = resolved;
        free(resolved);
        return true;
    }
    if (errno != ENOENT) return false;
    // Nothing there, or a link to nothing: the file is made where the links lead.
    target = path;
    for (int hops = 0; hops < 40; hops++) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char link[PATH_MAX];
        ssize_t n = readlink(target.c_str(), link, sizeof(link) - 1);
        if (n < 0) return false;
        link[n] = '\0';
        target = link[0] == '/' ? std::string(link) : target.substr(0, fileNameStart(target)) + link;
    }
    errno = ELOOP;
    return false;
}

bool listFolder(const char *folder, std::vector<std::string> &names) {
    DIR *dir = opendir(folder);
    if (!dir) return false;
    names.clear();
    while (struct dirent *entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return true;
}

bool makeFolder(const char *path) {
    return mkdir(path, 0755) == 0;
}

bool getWorkingFolder(std::string &folder) {
    char *name = getcwd(nullptr, 0);
    if (!name) return false;
    folder = name;
    free(name);
    return true;
}

bool setWorkingFolder(const char *folder) {
    return chdir(folder) == 0;
}

bool canWriteInFolder(const char *folder) {
    // access asks the file system itself, so a read-only mount counts as
    // such even for root, who may write anywhere else.
    return access(folder, W_OK) == 0;
}

bool isAbsolutePath(const char *path) {
    return path[0] == '/';
}

size_t fileNameStart(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

bool isPathSeparator(char c) {
    return c == '/';
}
