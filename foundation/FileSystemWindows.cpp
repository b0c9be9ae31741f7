/*
 * Carries out the program's file calls through the wide-character Windows API, converting paths on
 * the way in and names on the way out. A failed Windows call goes through failWithWindowsError,
 * whose result is returned as the failure and after which errno is read. openHandle opens files,
 * and streamOf turns a handle into a stdio stream that owns it, so fclose releases both. A new
 * file is created hidden and loses that attribute when replaceFile or renameIfFree moves it into
 * place.
 */
#include "foundation/FileSystem.h"

#include "foundation/WindowsText.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// With all three rights shared, an open handle here does not stop others from reading, writing,
// renaming or deleting the file.
const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A FILETIME counts ticks of 100 nanoseconds from 1601, so the start of 1970 is subtracted before
// dividing: 116444736010000000 ticks give 1.
int64_t secondsSince1970(const FILETIME &time) {
    int64_t ticks = (int64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - 116444736000000000LL) / 10000000;
}

// A handle as a binary stream; the stream owns it from here on.
FILE *streamOf(HANDLE handle, int flags, const char *mode) {
    // Success passes the handle to the descriptor, so CloseHandle is right only when this call
    // fails; after that _close releases both.
    int fd = _open_osfhandle(intptr_t(handle), flags | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
        return nullptr;
    }
    FILE *file = _fdopen(fd, mode);
    if (!file) {
        int reason = errno;
        _close(fd);
        errno = reason;
    }
    return file;
}

HANDLE openHandle(const char *path, DWORD access, DWORD creation, DWORD flags) {
    HANDLE handle = CreateFileW(toWide(path).c_str(), access, SHARE_ALL, nullptr, creation, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) failWithWindowsError();
    return handle;
}

// False for a missing path too, so that the open which follows reports the reason.
bool isFolder(const char *path) {
    DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The path GetFinalPathNameByHandleW gives, without its "\\?\" prefix.
std::string withoutLongPathPrefix(const wchar_t *path) {
    std::wstring name = path;
    // The longer prefix is tested first because the shorter one matches it as well.
    // "\\?\UNC\server\share" becomes "\\server\share", and "\\?\C:\a" becomes "C:\a".
    if (name.compare(0, 8, L"\\\\?\\UNC\\") == 0) name = L"\\\\" + name.substr(8);
    else if (name.compare(0, 4, L"\\\\?\\") == 0) name = name.substr(4);
    return pathFromWide(name.c_str());
}

}  // namespace

bool getFileStatus(const char *path, FileStatus &status, bool followLinks) {
    std::wstring name = toWide(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    // This call describes a link itself, not what it leads to, which is why followLinks needs a
    // second look through a handle.
    if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) return failWithWindowsError();
    status.kind = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FILE_FOLDER : FILE_REGULAR;
    status.size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    status.modified = secondsSince1970(data.ftLastWriteTime);
    status.mode = 0;
    if (!followLinks || !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    // A link: what it leads to.
    HANDLE handle = openHandle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    // Access 0 asks for metadata only, and backup semantics lets a folder open too. A dangling
    // link fails here with status already holding the link's own values, so status counts only
    // when the result is true.
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    bool ok = GetFileInformationByHandle(handle, &info) || failWithWindowsError();
    CloseHandle(handle);
    if (!ok) return false;
    status.kind = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FILE_FOLDER : FILE_REGULAR;
    status.size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status.modified = secondsSince1970(info.ftLastWriteTime);
    return true;
}

FILE *openRegularFile(const char *path) {
    // A folder opens only with backup semantics, and would say "access denied".
    if (isFolder(path)) {
        errno = EINVAL;
        return nullptr;
    }
    HANDLE handle = openHandle(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    // Devices such as CON or a pipe are not files: reading them would wait.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        errno = EINVAL;
        return nullptr;
    }
    // The handle now belongs to streamOf, which closes it on failure, so it must not be closed
    // here.
    return streamOf(handle, _O_RDONLY, "rb");
}

bool getOpenFileSize(FILE *file, uint64_t &size) {
    LARGE_INTEGER n;
    // The handle is only borrowed from the stream and must not be closed.
    if (!GetFileSizeEx(HANDLE(_get_osfhandle(_fileno(file))), &n)) return failWithWindowsError();
    size = uint64_t(n.QuadPart);
    return true;
}

FILE *openDeviceForWriting(const char *path) {
    HANDLE handle = openHandle(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    return handle == INVALID_HANDLE_VALUE ? nullptr : streamOf(handle, _O_WRONLY, "wb");
}

// The permission bits are ignored. CREATE_NEW makes the call fail when the name is taken, instead
// of emptying the file that has it.
FILE *createNewFile(const char *path, int) {
    // Hidden, as a name beginning with '.' is elsewhere, until it is put in place.
    HANDLE handle = openHandle(path, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN);
    return handle == INVALID_HANDLE_VALUE ? nullptr : streamOf(handle, _O_WRONLY, "wb");
}

// Reaches only what the system already holds; text still in the stream's buffer needs an fflush
// first.
bool syncFile(FILE *file) {
    HANDLE handle = HANDLE(_get_osfhandle(_fileno(file)));
    return FlushFileBuffers(handle) || failWithWindowsError();
}

// The attribute is cleared before the move because a moved file keeps its attributes and would
// stay hidden under its final name.
bool replaceFile(const char *from, const char *to) {
    std::wstring source = toWide(from);
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (MoveFileExW(source.c_str(), toWide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    // Called before the attribute is set again, as that call could overwrite the error of the
    // move. The source, still under its old name, is then hidden once more.
    failWithWindowsError();
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return false;
}

bool renameIfFree(const char *from, const char *to) {
    std::wstring source = toWide(from);
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Without MOVEFILE_REPLACE_EXISTING a taken name fails the move.
    if (MoveFileExW(source.c_str(), toWide(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    failWithWindowsError();
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return false;
}

bool removeFile(const char *path) {
    return DeleteFileW(toWide(path).c_str()) || failWithWindowsError();
}

bool resolveWriteTarget(const char *path, std::string &target) {
    target = path;
    // The attributes are those of the link itself. A path that is missing or is no link is its own
    // target.
    DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    HANDLE handle = openHandle(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    // A link to nothing is replaced by the file.
    if (handle == INVALID_HANDLE_VALUE) return errno == ENOENT;
    wchar_t final[MAX_PATH * 4];
    DWORD n = GetFinalPathNameByHandleW(handle, final, DWORD(sizeof(final) / sizeof(final[0])), FILE_NAME_NORMALIZED);
    // The call returns 0 on error and the needed size when the buffer is too small, so only an n
    // from 1 to 1039 (MAX_PATH * 4 is 1040) means that the path is complete.
    bool ok = (n > 0 && n < sizeof(final) / sizeof(final[0])) || failWithWindowsError();
    CloseHandle(handle);
    if (ok) target = withoutLongPathPrefix(final);
    return ok;
}

bool listFolder(const char *folder, std::vector<std::string> &names) {
    std::wstring pattern = toWide(folder) + L"\\*";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return failWithWindowsError();
    // Cleared only once the search has begun, so a folder that cannot be listed leaves the
    // caller's names alone.
    names.clear();
    do {
        std::string name = fromWide(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

bool makeFolder(const char *path) {
    return CreateDirectoryW(toWide(path).c_str(), nullptr) || failWithWindowsError();
}

bool getWorkingFolder(std::string &folder) {
    // Asked with no buffer, the call returns the size with the NUL; the second call returns the
    // length without it. For "C:\ab" that is 6, then 5, and resize drops the spare character. A
    // second result that does not fit means the folder changed in between.
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return failWithWindowsError();
    std::wstring name(n, L'\0');
    n = GetCurrentDirectoryW(n, &name[0]);
    if (n == 0 || n >= name.size()) return failWithWindowsError();
    name.resize(n);
    folder = pathFromWide(name.c_str());
    return true;
}

bool setWorkingFolder(const char *folder) {
    return SetCurrentDirectoryW(toWide(folder).c_str()) || failWithWindowsError();
}

bool canWriteInFolder(const char *folder) {
    // Folders carry no write bit that tells; making a file does.
    std::string probe = std::string(folder) + "/.write-test-" + std::to_string(GetCurrentProcessId());
    // CREATE_NEW never touches an existing file, and FILE_FLAG_DELETE_ON_CLOSE makes CloseHandle
    // remove the probe.
    HANDLE handle = openHandle(probe.c_str(), GENERIC_WRITE, CREATE_NEW,
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

bool isAbsolutePath(const char *path) {
    // "C:name" is relative to the current folder of that drive, so a separator must follow the
    // colon. An empty path ends at the first test and is not absolute.
    bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':';
    if (drive) return path[2] == '/' || path[2] == '\\';
    return path[0] == '/' || path[0] == '\\';
}

// "dir\name" gives 4, "C:name" gives 2 and "name" gives 0.
size_t fileNameStart(const std::string &path) {
    size_t separator = path.find_last_of("/\\");
    if (separator != std::string::npos) return separator + 1;
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

bool isPathSeparator(char c) {
    return c == '/' || c == '\\';
}
