#include "platform/Platform.h"

#include "foundation/WindowsText.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

namespace platform {

namespace {

// Written for the user, who may not write under HKEY_LOCAL_MACHINE without
// elevation; the machine's key still gives what the user's lacks.
const wchar_t *const USER_KEY = L"Software\\Tovek";
const wchar_t *const MACHINE_KEY = L"SOFTWARE\\Tovek";

// Takes each DWORD value of the open key whose name is not in seen, adding it to seen.
void takeValues(HKEY key, std::vector<std::wstring> &seen, void (*take)(void *, const StoredValue &), void *context)
{
    for (DWORD index = 0;; index++) {
        wchar_t name[256];
        DWORD nameLength = 256, type = 0, data = 0, dataSize = sizeof(data);
        LONG result = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                    reinterpret_cast<BYTE *>(&data), &dataSize);
        if (result == ERROR_NO_MORE_ITEMS) return;
        // A value of another type or a name too long for the store is skipped.
        if (result != ERROR_SUCCESS || type != REG_DWORD || dataSize != sizeof(data)) continue;
        bool known = false;
        for (const std::wstring &s : seen) known = known || _wcsicmp(s.c_str(), name) == 0;
        std::string utf8 = fromWide(name);
        if (known || utf8.empty() || utf8.size() >= sizeof(StoredValue::name)) continue;
        seen.push_back(name);
        StoredValue value;
        memcpy(value.name, utf8.c_str(), utf8.size() + 1);
        value.value = static_cast<int32_t>(data);
        take(context, value);
    }
}

}  // namespace

bool loadStoredSettings(void (*take)(void *context, const StoredValue &value), void *context)
{
    std::vector<std::wstring> seen;
    bool opened = false;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY key;
        if (RegOpenKeyExW(root, root == HKEY_CURRENT_USER ? USER_KEY : MACHINE_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        opened = true;
        takeValues(key, seen, take, context);
        RegCloseKey(key);
    }
    if (!opened) errno = ENOENT;
    return opened;
}

bool saveStoredSettings(const StoredValue *values, unsigned count)
{
    HKEY key;
    LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, USER_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                  nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS) {
        errno = errnoFromWindowsError(DWORD(result));
        return false;
    }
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

const char *getSettingsStoreName()
{
    return "HKEY_CURRENT_USER\\Software\\Tovek";
}

}  // namespace platform
