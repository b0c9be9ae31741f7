/*
 * Writes new content to a temporary file beside the target and renames it into place once it is
 * complete, so a failed write leaves the target alone. Callers open, write and then commit; work
 * not committed is discarded by the destructor or by the next open. Devices are written directly,
 * which an empty temp marks. The reason for a failure is left in errno.
 */
#include "foundation/AtomicFile.h"

#include "foundation/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <vector>

// If set, commit calls this after the temporary is closed and just before it is renamed.
void (*AtomicFile::beforeRename)(const char *temporary, const char *target) = nullptr;

namespace {

// Changing these characters or hashOf would keep temporaries left by an earlier run from being
// recognised.
const char DIGITS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const unsigned RADIX = 62;
// A temporary name ends in ".XXXXXX": three random characters, then three
// that a hash of the name and those three gives. Only names that check are
// ever removed as stale, so a user's ".profile.backup" stays.
const size_t RANDOM_LENGTH = 3, CHECK_LENGTH = 3, SUFFIX_LENGTH = RANDOM_LENGTH + CHECK_LENGTH;

uint64_t hashOf(const std::string &text) {
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// "." + name + "." + the random characters, completed by their check.
std::string checkedName(const std::string &name, const std::string &random) {
    std::string result = "." + name + "." + random;
    uint64_t check = hashOf(result);
    // Takes the hash's lowest base-62 digits, the last one first.
    for (size_t i = 0; i < CHECK_LENGTH; i++, check /= RADIX) result += DIGITS[check % RADIX];
    return result;
}

uint64_t nextRandom() {
    static std::atomic<uint64_t> counter{0};
    // The counter sets apart calls that fall within one clock tick, from several threads too.
    uint64_t x = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) +
                 0x9E3779B97F4A7C15ULL * ++counter + uint64_t(reinterpret_cast<uintptr_t>(&counter));
    // splitmix64: every bit of the clock and the counter reaches every character.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::string temporaryName(const std::string &name) {
    uint64_t bits = nextRandom();
    std::string random;
    for (size_t i = 0; i < RANDOM_LENGTH; i++, bits /= RADIX) random += DIGITS[bits % RADIX];
    return checkedName(name, random);
}

// Removes the temporary files a killed writer left in folder, once they are
// old enough that no writer still at work can own them.
void removeStaleTemporaries(const std::string &folder) {
    std::vector<std::string> names;
    if (!listFolder(folder.empty() ? "." : folder.c_str(), names)) return;
    int64_t now = int64_t(time(nullptr));
    for (const std::string &name : names) {
        if (!isTemporaryFileName(name)) continue;
        std::string path = folder + name;
        FileStatus status;
        if (getFileStatus(path.c_str(), status, false) && status.kind == FILE_REGULAR &&
            now - status.modified > STALE_TEMPORARY_SECONDS)
            removeFile(path.c_str());
    }
}

}  // namespace

bool isTemporaryFileName(const std::string &name) {
    // The shortest match has nine characters: a dot, a name of one character, a dot and the suffix
    // of six.
    if (name.size() < SUFFIX_LENGTH + 3 || name[0] != '.' || name[name.size() - SUFFIX_LENGTH - 1] != '.') return false;
    std::string base = name.substr(1, name.size() - SUFFIX_LENGTH - 2);
    std::string random = name.substr(name.size() - SUFFIX_LENGTH, RANDOM_LENGTH);
    return checkedName(base, random) == name;
}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::open(const char *name, bool mustBeFree) {
    discard();
    path = name;
    target = name;
    temp.clear();
    claim = mustBeFree;
    FileStatus info;
    bool exists = getFileStatus(name, info);
    // A missing target is fine; failing to find out is not.
    if (!exists && errno != ENOENT) return false;
    // A link to nothing has the name too.
    if (claim && (exists || getFileStatus(name, info, false))) {
        errno = EEXIST;
        return false;
    }
    if (exists && info.kind == FILE_FOLDER) {
        errno = EISDIR;
        return false;
    }
    if (exists && info.kind == FILE_OTHER) {
        file = openDeviceForWriting(name);
        return file != nullptr;
    }
    // A claimed name was just found free, so there is no link to resolve.
    if (!claim && !resolveWriteTarget(name, target)) return false;

    size_t base = fileNameStart(target);
    std::string folder = target.substr(0, base);
    removeStaleTemporaries(folder);
    // The new file gets what the file it replaces had.
    int mode = exists ? int(info.mode) : -1;
    // Tries another random name only when the last one was taken; other errors would just repeat.
    for (int attempt = 0; attempt < 100 && !file; attempt++) {
        temp = folder + temporaryName(target.substr(base));
        file = createNewFile(temp.c_str(), mode);
        if (!file && errno != EEXIST) break;
    }
    // Keeps discard from removing a file that this object did not create.
    if (!file) temp.clear();
    return file != nullptr;
}

bool AtomicFile::write(const void *data, size_t size) {
    if (!file) {
        errno = EBADF;
        return false;
    }
    return fwrite(data, 1, size, file) == size;
}

bool AtomicFile::flush() {
    if (!file) {
        errno = EBADF;
        return false;
    }
    return fflush(file) == 0 && !ferror(file);
}

bool AtomicFile::commit() {
    if (!flush()) {
        discard();
        return false;
    }
    bool direct = temp.empty();
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    bool ok = direct || syncFile(file);
    // Saved now because fclose may overwrite errno.
    int reason = ok ? 0 : errno;
    if (fclose(file) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    file = nullptr;
    if (ok && !direct) {
        if (beforeRename) beforeRename(temp.c_str(), target.c_str());
        // The name may have been taken since open checked it, so a claim must test again as it
        // renames.
        ok = claim ? renameIfFree(temp.c_str(), target.c_str()) : replaceFile(temp.c_str(), target.c_str());
        reason = errno;
    }
    if (ok) {
        temp.clear();
        return true;
    }
    discard();
    errno = reason;
    return false;
}

void AtomicFile::discard() {
    // Cleaning up must not hide the error that led here.
    int reason = errno;
    if (file) fclose(file);
    file = nullptr;
    if (!temp.empty()) removeFile(temp.c_str());
    temp.clear();
    errno = reason;
}

// If a step fails, the later ones are skipped and the destructor removes the temporary, keeping
// errno.
bool writeFileAtomically(const char *path, const void *data, size_t size, bool claim) {
    AtomicFile file;
    return file.open(path, claim) && file.write(data, size) && file.commit();
}
