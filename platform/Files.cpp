#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool getStateFolder(char *buffer, unsigned size)
{
    std::string path;
    const char *state = getenv("XDG_STATE_HOME");
    const char *home = getenv("HOME");
    // As for the settings, a relative XDG_STATE_HOME is ignored.
    if (state && state[0] == '/') {
        path = state;
    } else if (home && *home) {
        path = home;
        path += "/.local/state";
    } else {
        return false;
    }
    path += "/";
    path += program_invocation_short_name;
    if (path.size() + 1 > size) return false;
    memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

bool makeParentFolders(const char *path)
{
    std::string name = path;
    for (size_t i = 1; i < name.size(); i++) {
        if (name[i] != '/') continue;
        std::string dir = name.substr(0, i);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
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
