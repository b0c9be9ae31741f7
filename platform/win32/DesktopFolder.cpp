/*
 * Looks up the user's desktop folder, falling back to the profile folder and then to ".", so the
 * result is never empty.
 */
#include "platform/DesktopFolder.h"

#include "platform/win32/KnownFolders.h"

#include <cstdlib>

namespace platform {

std::string getDesktopFolder()
{
    std::string desktop = knownFolder(FOLDERID_Desktop);
    if (!desktop.empty()) return desktop;
    std::string profile = knownFolder(FOLDERID_Profile);
    return profile.empty() ? std::string(".") : profile;
}

}  // namespace platform
