/*
 * Answers where the program runs from and where its settings and state belong. The functions that
 * take a buffer build a string and pass it through copyOut, so they share one rule: the whole text
 * fits or the call returns false.
 */
#include "platform/Platform.h"

#include "foundation/WindowsText.h"
#include "platform/win32/KnownFolders.h"

#include <cstring>
#include <string>
#include <windows.h>

namespace platform {

namespace {

// The running executable's full path, '/' between names; "" when unknown.
std::string executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()));
        if (n == 0) return std::string();
        // A result equal to the buffer's size means the path was cut off, so the buffer doubles
        // and the call repeats.
        if (n < path.size()) {
            path.resize(n);
            return pathFromWide(path.c_str());
        }
        path.resize(path.size() * 2);
    }
}

bool copyOut(const std::string &text, char *buffer, unsigned size)
{
    // The terminator counts: "abc" needs a size of 4, and with 3 the buffer stays untouched.
    if (text.empty() || text.size() + 1 > size) return false;
    memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

bool getSettingsPath(char *buffer, unsigned size)
{
    return copyOut("HKEY_CURRENT_USER\\Software\\Tovek", buffer, size);
}

const char *getProgramName()
{
    static std::string name;
    if (name.empty()) {
        std::string path = executablePath();
        // Without a '/' find_last_of gives npos, and npos + 1 is 0, so the whole path is kept.
        name = path.substr(path.find_last_of('/') + 1);
        if (name.size() > 4 && _stricmp(name.c_str() + name.size() - 4, ".exe") == 0) name.resize(name.size() - 4);
        if (name.empty()) name = "program";
    }
    return name.c_str();
}

// Only composes the path; nothing here creates the folder.
bool getStateFolder(char *buffer, unsigned size)
{
    std::string folder = knownFolder(FOLDERID_LocalAppData);
    return !folder.empty() && copyOut(folder + "/" + getProgramName(), buffer, size);
}

bool getExecutableFolder(char *buffer, unsigned size)
{
    std::string path = executablePath();
    size_t slash = path.find_last_of('/');
    return slash != std::string::npos && copyOut(path.substr(0, slash), buffer, size);
}

}  // namespace platform
