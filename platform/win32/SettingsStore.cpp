/*
 * Keeps settings as DWORD values under a registry key. Loading reads the user's key first and then
 * the machine's key of the same name, handing each setting to a callback; saving writes to the
 * user's key only. Both take a location that begins with the USER_ROOT prefix and report failure
 * through errno.
 */
#include "platform/Platform.h"

#include "foundation/WindowsText.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

namespace platform {

namespace {

const char USER_ROOT[] = "HKEY_CURRENT_USER\\";

// The key below HKEY_CURRENT_USER that location names; "" (EINVAL) for a
// location elsewhere.
std::wstring userKeyOf(const char *location)
{
    // The prefix is compared without regard to case, and something must follow it:
    // "hkey_current_user\Software" gives "Software", while the prefix alone is refused.
    size_t n = sizeof(USER_ROOT) - 1;
    if (_strnicmp(location, USER_ROOT, n) != 0 || !location[n]) {
        errno = EINVAL;
        return std::wstring();
    }
    return toWide(location + n);
}

// Takes each DWORD value of the open key whose name is not in seen, adding it to seen.
void takeValues(HKEY key, std::vector<std::wstring> &seen, void (*take)(void *, const StoredValue &), void *context)
{
    for (DWORD index = 0;; index++) {
        wchar_t name[256];
        // Set afresh for each value, because the call overwrites both lengths with what it found.
        DWORD nameLength = 256, type = 0, data = 0, dataSize = sizeof(data);
        LONG result = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                    reinterpret_cast<BYTE *>(&data), &dataSize);
        if (result == ERROR_NO_MORE_ITEMS) return;
        // A value of another type, or one too long for a DWORD, is no setting.
        if (result != ERROR_SUCCESS || type != REG_DWORD || dataSize != sizeof(data)) continue;
        bool known = false;
        // Registry names ignore case, so "Volume" under one root hides "volume" under the other.
        for (const std::wstring &s : seen) known = known || _wcsicmp(s.c_str(), name) == 0;
        if (known) continue;
        seen.push_back(name);
        std::string utf8 = fromWide(name);
        // The name points into utf8, which dies at the end of this pass, so the callback must copy
        // a name it wants to keep.
        take(context, StoredValue{utf8.c_str(), static_cast<int32_t>(data)});
    }
}

}  // namespace

bool loadStoredSettings(const char *location, void (*take)(void *context, const StoredValue &value), void *context)
{
    std::wstring subkey = userKeyOf(location);
    if (subkey.empty()) return false;
    // Shared by both passes: the user's key comes first, so its values win over the machine's. A
    // user value that is not a DWORD is never added, and the machine's value then shows through.
    std::vector<std::wstring> seen;
    bool opened = false;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY key;
        if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        opened = true;
        takeValues(key, seen, take, context);
        RegCloseKey(key);
    }
    // True means that at least one key opened, even if it held no settings.
    if (!opened) errno = ENOENT;
    return opened;
}

bool saveStoredSettings(const char *location, const StoredValue *values, unsigned count)
{
    std::wstring subkey = userKeyOf(location);
    if (subkey.empty()) return false;
    HKEY key;
    LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                  nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) {
        errno = errnoFromWindowsError(DWORD(result));
        return false;
    }
    // The first error is kept while the remaining values are still written, so a failed save may
    // have stored some of them.
    LONG failed = ERROR_SUCCESS;
    for (unsigned i = 0; i < count; i++) {
        DWORD data = static_cast<DWORD>(values[i].value);
        result = RegSetValueExW(key, toWide(values[i].name).c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE *>(&data), sizeof(data));
        if (result != ERROR_SUCCESS && failed == ERROR_SUCCESS) failed = result;
    }
    RegCloseKey(key);
    if (failed != ERROR_SUCCESS) errno = errnoFromWindowsError(DWORD(failed));
    return failed == ERROR_SUCCESS;
}

}  // namespace platform
