#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool replaceFile(const char *path, const void *data, unsigned size)
{
    std::string target = path;
    if (!makeParents(target)) return false;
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
