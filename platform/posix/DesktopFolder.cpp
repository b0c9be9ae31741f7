#include "platform/DesktopFolder.h"

#include "foundation/FileData.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace platform {

namespace {

bool isFolder(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The text of the user-dirs file; empty when it is not a regular file of a
// size such a file has (a FIFO there must not hold up a screenshot).
std::string readUserDirs(const std::string &path) {
    FileData file;
    if (!readFile(path.c_str(), file, 1 << 16)) return std::string();
    std::string text(reinterpret_cast<const char *>(file.data), file.size);
    releaseFile(file);
    return text;
}

// The value of one line `XDG_DESKTOP_DIR="..."`, shell quoting undone.
bool parseLine(const char *line, const char *end, const char *home, std::string &result) {
    while (line < end && (*line == ' ' || *line == '\t')) line++;
    static const char key[] = "XDG_DESKTOP_DIR";
    size_t keyLength = sizeof(key) - 1;
    if (static_cast<size_t>(end - line) < keyLength || strncmp(line, key, keyLength) != 0) return false;
    line += keyLength;
    while (line < end && (*line == ' ' || *line == '\t')) line++;
    if (line >= end || *line++ != '=') return false;
    while (line < end && (*line == ' ' || *line == '\t')) line++;
    if (line >= end || *line++ != '"') return false;

    std::string value;
    bool closed = false;
    while (line < end) {
        char c = *line++;
        if (c == '"') {
            closed = true;
            break;
        }
        if (c == '\\' && line < end) c = *line++;
        value += c;
    }
    if (!closed) return false;

    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
        result = std::string(home) + value.substr(5);
    } else if (!value.empty() && value[0] == '/') {
        result = value;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string parseDesktopDir(const char *userDirs, const char *home) {
    std::string result;
    const char *p = userDirs;
    while (*p) {
        const char *end = strchr(p, '\n');
        if (!end) end = p + strlen(p);
        // The last valid entry wins, as when the file is sourced by a shell.
        std::string value;
        if (parseLine(p, end, home, value)) result = value;
        p = *end ? end + 1 : end;
    }
    return result.empty() ? result : withoutTrailingSlashes(result);
}

std::string getDesktopFolder() {
    const char *homeEnv = getenv("HOME");
    std::string home = homeEnv && *homeEnv ? withoutTrailingSlashes(homeEnv) : std::string(".");

    const char *configEnv = getenv("XDG_CONFIG_HOME");
    // Relative XDG paths are invalid and ignored.
    std::string config = configEnv && configEnv[0] == '/' ? std::string(configEnv) : home + "/.config";
    std::string desktop = parseDesktopDir(readUserDirs(config + "/user-dirs.dirs").c_str(), home.c_str());
    if (!desktop.empty()) return desktop;

    if (isFolder(home + "/Desktop")) return home + "/Desktop";
    return home;
}

}  // namespace platform
