/*
 * Converts between NUL-terminated UTF-8 and UTF-16 by asking Windows for the size first and then
 * filling a string of that size, and folds Windows error codes into the errno values the rest of
 * the program can report.
 */
#include "foundation/WindowsText.h"

#include <cerrno>
#include <windows.h>

std::wstring toWide(const char *text) {
    // Length -1 makes Windows convert and count the terminator too: "abc" gives n = 4, and the
    // final resize to 3 takes the extra NUL off. The strict flag turns malformed UTF-8 into n = 0.
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, &wide[0], n);
    wide.resize(size_t(n - 1));
    return wide;
}

std::string fromWide(const wchar_t *text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string utf8(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], n, nullptr, nullptr);
    utf8.resize(size_t(n - 1));
    return utf8;
}

std::string pathFromWide(const wchar_t *path) {
    std::string utf8 = fromWide(path);
    for (char &c : utf8) {
        if (c == '\\') c = '/';
    }
    return utf8;
}

int errnoFromWindowsError(unsigned long error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    // The strict conversion in toWide fails with this code, so a name that is not UTF-8 reads as a
    // missing file.
    case ERROR_NO_UNICODE_TRANSLATION:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    default:
        return EIO;
    }
}

bool failWithWindowsError() {
    // The last error is per thread and later Windows calls may overwrite it, so call this directly
    // after the failure.
    errno = errnoFromWindowsError(GetLastError());
    return false;
}
