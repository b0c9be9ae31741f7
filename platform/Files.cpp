#include "platform/Platform.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool getSettingsPath(char *buffer, unsigned size)
{
    std::string path;
    const char *config = getenv("XDG_CONFIG_HOME");
    const char *home = getenv("HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    if (config && config[0] == '/') {
        path = config;
    } else if (home && *home) {
        path = home;
        path += "/.config";
    } else {
        return false;
    }
    path += "/Tovek/settings";
    if (path.size() + 1 > size) return false;
    memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

// Creates every missing folder above the file at path.
static bool makeParents(const std::string &path)
{
    for (size_t i = 1; i < path.size(); i++) {
        if (path[i] != '/') continue;
        std::string dir = path.substr(0, i);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

static bool writeAll(int fd, const void *data, unsigned size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= (unsigned)n;
    }
    return true;
}

// Whether name is what mkstemp makes of base + ".XXXXXX".
static bool isTempName(const char *name, const std::string &base)
{
    if (strncmp(name, base.c_str(), base.size()) != 0 || name[base.size()] != '.') return false;
    const char *suffix = name + base.size() + 1;
    if (strlen(suffix) != 6) return false;
    for (const char *c = suffix; *c; c++) {
        if (!isalnum(static_cast<unsigned char>(*c))) return false;
    }
    return true;
}

// Removes the temporary files of earlier replacements of path that were cut
// off before their rename (the process killed mid-save): only regular files
// of this user named path.XXXXXX, in the target's own folder.
static void removeLeftovers(const std::string &target)
{
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR *dir = opendir(folder.c_str());
    if (!dir) return;
    while (struct dirent *entry = readdir(dir)) {
        if (!isTempName(entry->d_name, base)) continue;
        struct stat st;
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == getuid()) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

bool replaceFile(const char *path, const void *data, unsigned size)
{
    std::string target = path;
    if (!makeParents(target)) return false;
    removeLeftovers(target);
    std::string temp = target + ".XXXXXX";
    int fd = mkstemp(&temp[0]);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size) && fsync(fd) == 0;
    // mkstemp makes the file private; settings files are ordinary user files.
    fchmod(fd, 0644);
    ok = close(fd) == 0 && ok;
    if (ok) ok = rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

bool pathExists(const char *path)
{
    struct stat info;
    return lstat(path, &info) == 0;
}

bool getExecutableFolder(char *buffer, unsigned size)
{
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    char *slash = strrchr(path, '/');
    if (!slash) return false;
    // The root folder keeps its one separator.
    size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
    if (length + 1 > size) return false;
    memcpy(buffer, path, length);
    buffer[length] = '\0';
    return true;
}

bool changeFolder(const char *folder)
{
    return chdir(folder) == 0;
}

}  // namespace platform
