#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace platform {

// Writes folder/below into buffer, folder being $variable when it is
// absolute (a relative one is invalid and ignored, as the XDG rules say),
// else $HOME/homeFolder.
static bool userPath(const char *variable, const char *homeFolder, const char *below, char *buffer, unsigned size)
{
    std::string path;
    const char *xdg = getenv(variable);
    const char *home = getenv("HOME");
    if (xdg && xdg[0] == '/') {
        path = xdg;
    } else if (home && *home) {
        path = home;
        path += homeFolder;
    } else {
        return false;
    }
    path += below;
    if (path.size() + 1 > size) return false;
    memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

bool getSettingsPath(char *buffer, unsigned size)
{
    return userPath("XDG_CONFIG_HOME", "/.config", "/Tovek/settings", buffer, size);
}

const char *getProgramName()
{
    return program_invocation_short_name;
}

bool getStateFolder(char *buffer, unsigned size)
{
    std::string below = std::string("/") + getProgramName();
    return userPath("XDG_STATE_HOME", "/.local/state", below.c_str(), buffer, size);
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

}  // namespace platform
