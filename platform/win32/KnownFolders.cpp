/*
 * Wraps the shell's folder lookup, turning its allocated wide string into a std::string and any
 * failure into "".
 */
#include "platform/win32/KnownFolders.h"

#include "foundation/WindowsText.h"

namespace platform {

std::string knownFolder(const KNOWNFOLDERID &id)
{
    wchar_t *path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path) == S_OK) folder = pathFromWide(path);
    // The buffer is the caller's to free even after a failed lookup; a null pointer is ignored.
    CoTaskMemFree(path);
    return folder;
}

}  // namespace platform
