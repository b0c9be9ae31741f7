#include "platform/Platform.h"

#include "foundation/FileSystem.h"

#include <cerrno>
#include <string>

namespace platform {

bool makeParentFolders(const char *path)
{
    std::string name = path;
    // Each folder from the top down; the root and a drive ("C:") are there.
    for (size_t i = 1; i < name.size(); i++) {
        if (!isPathSeparator(name[i]) || name[i - 1] == ':') continue;
        if (!makeFolder(name.substr(0, i).c_str()) && errno != EEXIST) return false;
    }
    return true;
}

bool pathExists(const char *path)
{
    FileStatus status;
    return getFileStatus(path, status, false);
}

bool changeFolder(const char *folder)
{
    return setWorkingFolder(folder);
}

}  // namespace platform
